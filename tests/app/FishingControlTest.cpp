// Fishing end to end through the control interface: a record with fishermen saved at a rod
// or big-rod spot restores them at work, and stepping the game brings a catch that flies
// in and counts at the spot's stage.
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Stage.h"
#include "tests/app/ControlFixture.h"

namespace {

struct FishingScenario {
    const char* what;
    int spot;
    std::vector<int> levels;  // saved at the spot, 0 for the first rung
    int stage;
    double withinSeconds;  // the slowest catch the rules allow, and a little more
};

class FishingControl : public ControlFixture,
                       public ::testing::WithParamInterface<FishingScenario> {};

TEST_P(FishingControl, FishermenSavedAtASpotWorkAndTheirCatchCounts) {
    const FishingScenario& c = GetParam();
    static const std::string base = FinishedTutorialRecord();
    SaveData save = SaveData::FromJson(base).data;
    for (int level : c.levels) save.existCharacterInfos.emplace_back(level, c.spot);
    Start(save.ToJson());
    std::vector<int> caughtAt;
    Events().onCaughtFish.Subscribe(this, [&](GetFishEffectComponent*, Stage* stage) {
        caughtAt.push_back(stage ? stage->ID : -1);
    });

    Json state = State();
    ASSERT_EQ(state["fishermen"].size(), c.levels.size());
    for (const Json& fisherman : state["fishermen"]) {
        EXPECT_EQ(fisherman["state"], "Work");
        EXPECT_EQ(fisherman["spot"], c.spot);
    }
    const Json& spot = Spot(state, c.spot);
    for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_TRUE(spot["places"][i]["occupied"]);

    double seconds = 0;
    while (caughtAt.empty() && seconds < c.withinSeconds) {
        const Json answer = Send({{"cmd", "step"}, {"seconds", 0.5}});
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        seconds += 0.5;
    }
    ASSERT_FALSE(caughtAt.empty()) << c.what << ": no catch in " << c.withinSeconds << " s";
    EXPECT_EQ(caughtAt[0], c.stage);
    const Json after = State();  // held: a loop over a temporary's member would dangle
    for (const Json& fisherman : after["fishermen"]) EXPECT_EQ(fisherman["state"], "Work");
}

// Rod: throw 0.6 s, at most 2 × 4.5 s of power for a sea bream, 2 s of flight and rest.
// Big rod: (16 + 8) ÷ the summed speed, then 2 s.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, FishingControl,
    ::testing::Values(FishingScenario{"a rod at the Harbour", 1, {0}, 1, 13},
                      FishingScenario{"two at the Deep's big rod", 11, {0, 0}, 4, 15},
                      FishingScenario{"one at the Deep's big rod", 11, {1}, 4, 15}));

}  // namespace
