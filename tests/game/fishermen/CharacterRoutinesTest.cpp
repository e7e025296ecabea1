// The fishermen's routine list on its own: the walk's order, routines ending mid-walk,
// routines started during the walk, the frame time they see, and the easing.
#include "game/fishermen/CharacterRoutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/ResourcesData.h"

namespace {

// Logs its name each step for `steps` steps; on its first step it may start another.
Routine Steps(std::string* log, char name, int steps, const float* frameTime,
              CharacterRoutines* starter = nullptr, Routine* toStart = nullptr) {
    for (int i = 0; i < steps; ++i) {
        *log += name;
        if (frameTime) *log += std::to_string(static_cast<int>(*frameTime * 10.0f));
        if (i == 0 && starter && toStart) starter->Start(std::move(*toStart));
        co_await NextFrame{};
    }
}

TEST(CharacterRoutines, WalksLastToFirstAndDropsTheOnesThatEnded) {
    std::vector<Routine> list;
    CharacterRoutines routines{list};
    std::string log;
    routines.Start(Steps(&log, 'a', 3, nullptr));
    routines.Start(Steps(&log, 'b', 1, nullptr));
    routines.Start(Steps(&log, 'c', 2, nullptr));
    routines.AdvanceAll();
    EXPECT_EQ(log, "cba");
    EXPECT_EQ(list.size(), 3u);  // b has taken its one step and ends on the next advance
    log.clear();
    routines.AdvanceAll();
    EXPECT_EQ(log, "ca");
    EXPECT_EQ(list.size(), 2u);
    log.clear();
    routines.AdvanceAll();
    routines.AdvanceAll();
    EXPECT_EQ(log, "a");
    EXPECT_TRUE(list.empty());
}

TEST(CharacterRoutines, ARoutineStartedDuringTheWalkTakesItsFirstStepNextFrame) {
    std::vector<Routine> list;
    CharacterRoutines routines{list};
    std::string log;
    Routine later = Steps(&log, 'n', 2, &routines.frameTime);
    routines.Start(Steps(&log, 'a', 2, &routines.frameTime, &routines, &later));
    routines.frameTime = 0.1f;
    routines.AdvanceAll();
    EXPECT_EQ(log, "a1");
    EXPECT_EQ(list.size(), 2u);  // joined once the walk was over
    log.clear();
    routines.frameTime = 0.2f;
    routines.AdvanceAll();
    EXPECT_EQ(log, "n2a2");  // the newcomer is last in the list, so first in the walk
}

TEST(CharacterRoutines, EasesByTheTuningCurveClampedAndLinearWithoutIt) {
    std::vector<Routine> list;
    CharacterRoutines routines{list};
    struct Case {
        float t, linear, curve;
    };
    ResourcesData resources;
    // 1 - (1 - t)^2, the shipped ease-out.
    resources.easeOut.keys = {{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    for (const Case& k : {Case{-0.5f, 0.0f, 0.0f}, Case{0.5f, 0.5f, 0.75f}, Case{1.0f, 1.0f, 1.0f},
                          Case{3.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(k.t);
        routines.resources = nullptr;
        EXPECT_FLOAT_EQ(routines.EaseOut(k.t), k.linear);
        routines.resources = &resources;
        EXPECT_NEAR(routines.EaseOut(k.t), k.curve, 1e-4f);
    }
}

}  // namespace
