// GameStat as the start-up behaviour authors it: a nested record whose field list every
// visitor can walk, with the designer's defaults, and without the runtime-only state.
#include <gtest/gtest.h>

#include "framework/EntityComponent.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContent.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeData.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/FieldDumper.h"
#include "platform/render/Camera.h"

TEST(GameStatFields, FreshRecordDumpsItsDesignerDefaults) {
    GameStat stat;
    const auto dumped = FieldDumper::DumpRecord(stat);
    EXPECT_EQ(dumped.begin().key(), "mainCamera");
    EXPECT_EQ(dumped["isOperatable"], true);
    EXPECT_EQ(dumped["currentTutorial"], 0);
    EXPECT_EQ(dumped["maxBaseSpeed"], 2.5);
    EXPECT_EQ(dumped["defaultBaseSpeed"], 1.0);
    EXPECT_EQ(dumped["rodDistance"], 2.0);
    EXPECT_EQ(dumped["fishingCollectPower"], 20.0);
    EXPECT_EQ(dumped["levels"], nlohmann::ordered_json::array());
    EXPECT_FALSE(dumped.contains("mergeAreaEntity"));
    EXPECT_FALSE(dumped.contains("sb"));
    // The level-clear panel comes after the authored list.
    EXPECT_EQ(std::prev(std::prev(dumped.end())).key(), "tutorialUI");
    EXPECT_EQ(std::prev(dumped.end()).key(), "gameClearUI");
    EXPECT_FLOAT_EQ(stat.incomeUpInterval, 0.1f);
    EXPECT_FLOAT_EQ(stat.speedUpInterval, 0.05f);
    EXPECT_FLOAT_EQ(stat.speedDownInterval, 0.5f);
    EXPECT_FLOAT_EQ(stat.currentBaseSpeed, 1.0f);
    EXPECT_FLOAT_EQ(stat.tapEffectSpeedPower, 1.0f);
    EXPECT_EQ(stat.touchableLayerMask.value, 0);
}
