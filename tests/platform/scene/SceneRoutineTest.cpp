// Routines as the scene runs them for behaviours: first step at once, one step per
// routine phase, removal when done, stopping (also from inside a running step), and
// exceptions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/platform/scene/RecordingBehaviour.h"

namespace {

using Log = std::vector<std::string>;

// Drives coroutines through a scene and compares the steps they log with the expected order. Steps
// suspends between steps but not after the last, so Steps(log, "a", 3) suspends twice and ends in
// the step that logs a3. The fixture's owner starts the routines, and Phase clears the log, runs
// one routine phase and returns what that phase alone wrote. The name is taken by value so that it
// lives in the coroutine's frame, while the log is a reference and must outlive every later step.
Routine Steps(Log& log, std::string name, int steps) {
    for (int i = 1; i <= steps; ++i) {
        log.push_back(name + std::to_string(i));
        if (i < steps) co_await NextFrame{};
    }
}

class SceneRoutineTest : public ::testing::Test {
protected:
    Scene scene{"test"};
    Log log;
    EventLog events;
    // Members are initialised in declaration order: the object needs the scene, and the owner
    // below needs both the object and the event log.
    SceneObject* object = scene.CreateObject("o");
    Behaviour* owner = object->AddBehaviour(std::make_unique<RecordingBehaviour>(events, "b"));

    Log Phase() {
        log.clear();
        // No BeginFrame comes first, so a routine started since the last phase counts as started
        // between frames and is advanced here.
        scene.RunRoutines();
        return log;
    }
};

TEST_F(SceneRoutineTest, FirstStepRunsAtOnceThenOneStepPerPhase) {
    owner->StartRoutine(Steps(log, "a", 3));
    EXPECT_EQ(log, (Log{"a1"}));
    EXPECT_EQ(scene.RunningRoutineCount(), 1);
    EXPECT_EQ(Phase(), (Log{"a2"}));
    EXPECT_EQ(Phase(), (Log{"a3"}));
    // The third step runs to the end of the coroutine without suspending, so the phase that logs
    // a3 also removes it.
    EXPECT_EQ(scene.RunningRoutineCount(), 0) << "a finished routine is removed";
    EXPECT_EQ(Phase(), (Log{}));
}

TEST_F(SceneRoutineTest, RoutineThatEndsInItsFirstStepIsNeverKept) {
    owner->StartRoutine(Steps(log, "a", 1));
    EXPECT_EQ(log, (Log{"a1"}));
    EXPECT_EQ(scene.RunningRoutineCount(), 0);
}

TEST_F(SceneRoutineTest, RoutinesRunInStartOrder) {
    owner->StartRoutine(Steps(log, "a", 3));
    owner->StartRoutine(Steps(log, "b", 3));
    EXPECT_EQ(Phase(), (Log{"a2", "b2"}));
}

TEST_F(SceneRoutineTest, RoutineStartedDuringThePhaseIsNotAdvancedTwice) {
    // The lambda captures nothing: coroutine parameters are kept in the coroutine's frame, but
    // captures would stay in the closure object.
    auto spawner = [](Behaviour* owner, Log& log) -> Routine {
        co_await NextFrame{};
        owner->StartRoutine(Steps(log, "child", 3));
        // This keeps the spawner listed for one more phase, so the next one both finishes the
        // spawner and steps its child, and must not skip or repeat the child.
        co_await NextFrame{};
    };
    owner->StartRoutine(spawner(owner, log));
    EXPECT_EQ(Phase(), (Log{"child1"})) << "its first step only, at once";
    EXPECT_EQ(Phase(), (Log{"child2"}));
    EXPECT_EQ(Phase(), (Log{"child3"}));
}

TEST_F(SceneRoutineTest, RoutineStartedEarlierInTheFrameWaitsForTheNextFrame) {
    auto frame = [this] {
        log.clear();
        scene.BeginFrame();
        scene.RunStarts();
        scene.RunUpdates();
        scene.RunRoutines();
        return log;
    };
    scene.BeginFrame();
    // Starting after BeginFrame ties the routine to the current frame, so that frame's phase
    // passes it over.
    owner->StartRoutine(Steps(log, "a", 3));  // e.g. from an input handler
    EXPECT_EQ(log, (Log{"a1"}));
    scene.RunRoutines();
    EXPECT_EQ(log, (Log{"a1"})) << "one NextFrame is one whole frame";
    EXPECT_EQ(frame(), (Log{"a2"}));
    owner->StartRoutine(Steps(log, "b", 2));  // after the phase, between frames
    EXPECT_EQ(frame(), (Log{"a3", "b2"}));
}

TEST_F(SceneRoutineTest, StopAllRoutinesReleasesThem) {
    owner->StartRoutine(Steps(log, "a", 5));
    owner->StartRoutine(Steps(log, "b", 5));
    owner->StopAllRoutines();
    EXPECT_EQ(scene.RunningRoutineCount(), 0);
    EXPECT_EQ(Phase(), (Log{}));
}

TEST_F(SceneRoutineTest, StoppingOnlyTouchesTheOwnersRoutines) {
    Behaviour* other = object->AddBehaviour(std::make_unique<RecordingBehaviour>(events, "c"));
    owner->StartRoutine(Steps(log, "a", 5));
    other->StartRoutine(Steps(log, "b", 5));
    owner->StopAllRoutines();
    EXPECT_EQ(Phase(), (Log{"b2"}));
}

TEST_F(SceneRoutineTest, RoutineMayStopItselfMidStep) {
    // The frame of a running coroutine cannot be destroyed under it, so a stop from inside takes
    // effect at the next suspension.
    auto selfStopping = [](Behaviour* owner, Log& log) -> Routine {
        co_await NextFrame{};
        owner->StopAllRoutines();
        log.push_back("rest of the step still runs");
        co_await NextFrame{};
        log.push_back("never");
    };
    owner->StartRoutine(selfStopping(owner, log));
    // Started second, this one is stopped before its turn in the same phase, so later2 is missing
    // from the log.
    owner->StartRoutine(Steps(log, "later", 3));
    EXPECT_EQ(Phase(), (Log{"rest of the step still runs"})) << "its sibling was stopped too";
    EXPECT_EQ(scene.RunningRoutineCount(), 0);
    EXPECT_EQ(Phase(), (Log{}));
}

TEST_F(SceneRoutineTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
    owner->StartRoutine(Steps(log, "a", 5));
    owner->SetEnabled(false);
    EXPECT_EQ(Phase(), (Log{"a2"}));
    owner->SetEnabled(true);

    SceneObject* child = scene.CreateObject("child", &object->transform());
    Behaviour* below = child->AddBehaviour(std::make_unique<RecordingBehaviour>(events, "c"));
    below->StartRoutine(Steps(log, "c", 5));
    // Drops c1, logged at the start. Routine a is also still suspended here, so the empty phase
    // below shows that both owners' routines were stopped.
    log.clear();
    object->SetActive(false);
    EXPECT_EQ(Phase(), (Log{})) << "the child's routines stop with the parent";
    object->SetActive(true);
    EXPECT_EQ(Phase(), (Log{})) << "reactivation does not bring them back";
}

TEST_F(SceneRoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAfterThatStep) {
    // With no suspension before SetActive, the deactivation happens inside StartRoutine, before
    // the routine has ever waited for a phase.
    auto deactivating = [](SceneObject* object, Log& log) -> Routine {
        object->SetActive(false);
        log.push_back("after SetActive");
        co_await NextFrame{};
        log.push_back("never");
    };
    owner->StartRoutine(deactivating(object, log));
    EXPECT_EQ(log, (Log{"after SetActive"}));
    EXPECT_EQ(scene.RunningRoutineCount(), 0);
    object->SetActive(true);
    EXPECT_EQ(Phase(), (Log{}));
}

TEST_F(SceneRoutineTest, InactiveOwnerCannotStartARoutine) {
    object->SetActive(false);
    // The empty log also shows that calling Steps runs none of its body; the first step waits for
    // StartRoutine to accept the routine.
    owner->StartRoutine(Steps(log, "a", 2));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene.RunningRoutineCount(), 0);
    RecordingBehaviour loose(events, "loose");  // attached to nothing
    loose.StartRoutine(Steps(log, "b", 2));
    loose.StopAllRoutines();
    EXPECT_TRUE(log.empty());
}

Routine ThrowOnSecondStep(Log& log) {
    log.push_back("before");
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(SceneRoutineTest, ExceptionLeavesThePhaseAfterTheRoutineIsRemoved) {
    owner->StartRoutine(ThrowOnSecondStep(log));
    owner->StartRoutine(Steps(log, "b", 4));
    log.clear();
    // The exception leaves the phase before b has its turn. Had b been stepped here, the next
    // phase would log b3 instead of b2.
    EXPECT_THROW(scene.RunRoutines(), std::runtime_error);
    EXPECT_EQ(scene.RunningRoutineCount(), 1) << "only the failed routine is gone";
    EXPECT_EQ(Phase(), (Log{"b2"})) << "the others go on from the next phase";
    EXPECT_EQ(Phase(), (Log{"b3"}));
}

TEST_F(SceneRoutineTest, ExceptionInTheFirstStepReachesTheStarter) {
    auto failing = []() -> Routine {
        throw std::runtime_error("at once");
        // Unreachable, but a co_return in the body is what makes this lambda a coroutine, so the
        // throw happens in its first step.
        co_return;
    };
    EXPECT_THROW(owner->StartRoutine(failing()), std::runtime_error);
    EXPECT_EQ(scene.RunningRoutineCount(), 0);
}

}  // namespace
