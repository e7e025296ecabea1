// Stage progress: a catch counts toward the first target of its kind in its own stage and
// never past it; a stage whose targets are met is clear and opens the level's next stage by
// the count of clear stages.
#include "game/progression/StageProgress.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"

namespace {

class StageProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& stage : stages) level.stages.push_back(&stage);
        stat.currentLevel = &level;
        progress.Bind(&stat, &events);
        events.onGetFishStage.Subscribe(this, [this](Stage* s) { counted.push_back(s); });
    }
    static StageFishData Target(FishType type, int max, int current = 0) {
        StageFishData fish;
        fish.fishType = type;
        fish.maxGetNumbers = max;
        fish.currentNumbers = current;
        return fish;
    }

    Corvel::GameEvent events;
    GameStat stat;
    Level level;
    Stage stages[3];
    StageProgress progress;
    std::vector<Stage*> counted;
};

TEST_F(StageProgressTest, CatchesCountTowardTheFirstTargetOfTheirKindUpToIt) {
    Stage& stage = stages[0];
    stage.stageFishDatas = {Target(FishType::type1, 2), Target(FishType::type2, 1),
                            Target(FishType::type1, 5)};
    progress.UpdateStageGetFishCount(&stage, FishType::type1);
    progress.UpdateStageGetFishCount(&stage, FishType::type1);
    progress.UpdateStageGetFishCount(&stage, FishType::type1);  // target met: counts nothing
    progress.UpdateStageGetFishCount(&stage, FishType::type5);  // not asked for
    EXPECT_EQ(stage.stageFishDatas[0].currentNumbers, 2);
    EXPECT_EQ(stage.stageFishDatas[2].currentNumbers, 0);
    EXPECT_EQ(counted, (std::vector<Stage*>{&stage, &stage}));
    EXPECT_FALSE(stage.isClear);
    progress.UpdateStageGetFishCount(nullptr, FishType::type1);  // no stage: nothing
    EXPECT_EQ(counted.size(), 2u);
}

TEST_F(StageProgressTest, TheLastTargetMetClearsTheStageAndOpensTheNextByCount) {
    stages[1].stageFishDatas = {Target(FishType::type2, 1)};
    stages[0].stageFishDatas = {Target(FishType::type1, 3)};
    progress.UpdateStageGetFishCount(&stages[1], FishType::type2);
    EXPECT_TRUE(stages[1].isClear);
    EXPECT_EQ(level.stageLevel, 1);
    // The stage opened is the next one in the level's list, not the cleared one's neighbour.
    EXPECT_TRUE(stages[1].isActive);
    EXPECT_FALSE(stages[2].isActive);
    // A clear stage counts no more.
    progress.UpdateStageGetFishCount(&stages[1], FishType::type2);
    EXPECT_EQ(counted.size(), 1u);
}

TEST_F(StageProgressTest, AtLoadEachClearStageOpensOneMoreAndPastTheEndOpensNothing) {
    stages[0].stageFishDatas = {Target(FishType::type1, 3)};  // open
    stages[1].stageFishDatas = {Target(FishType::type1, 2, 2)};
    stages[2].stageFishDatas = {};  // no targets: clear at once
    for (Stage& stage : stages) progress.CheckIsStageClear(&stage);
    EXPECT_EQ(level.stageLevel, 2);
    EXPECT_FALSE(stages[0].isClear);
    EXPECT_TRUE(stages[1].isClear && stages[2].isClear);
    EXPECT_TRUE(stages[1].isActive && stages[2].isActive);
    EXPECT_FALSE(stages[0].isActive);

    level.stageLevel = 2;
    stages[0].stageFishDatas[0].currentNumbers = 3;
    progress.CheckIsStageClear(&stages[0]);  // stageLevel 3 is past the list
    EXPECT_EQ(level.stageLevel, 3);
    EXPECT_FALSE(stages[0].isActive);
}

}  // namespace
