// The boot order: the overlay hides the first frame, the systems subscribe before
// GameMain's save handlers, and nothing ticks before loading has finished.
#include <vector>

#include "BootFixture.h"
#include "ProbeGameMain.h"
#include "framework/AGameSystem.h"
#include "framework/GameEvent.h"
#include "framework/IUpdateSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/ResourcesData.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/FadeLayer.h"
#include "shell/GameMainUpdater.h"

namespace {

using GameMainBoot = ProbeBootFixture;

}  // namespace

TEST_F(GameMainBoot, CoversTheSceneAndTicksNothingBeforeLoadingHasFinished) {
    auto* main = LoadScene<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->updater, nullptr);
    EXPECT_FALSE(main->updater->enabled);
    ASSERT_NE(main->fadeLayer, nullptr);
    EXPECT_FLOAT_EQ(main->fadeLayer->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(main->fadeLayer->sceneObject()->ActiveSelf());

    engine->Tick(Frame);
    EXPECT_FLOAT_EQ(main->fadeLayer->canvasGroup->alpha, 1.0f - Frame / main->fadePeriod);
    EXPECT_EQ(entries, std::vector<std::string>{"loaded"});

    const int frames = 1 + RunUntilLoaded(*main);
    // A fade of 0.11 s ends in the first frame whose accumulated time is past it: the 8th.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(entries, std::vector<std::string>{"loaded"});
    EXPECT_FLOAT_EQ(main->fadeLayer->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(main->fadeLayer->sceneObject()->ActiveSelf());
    EXPECT_TRUE(main->updater->enabled);

    engine->Tick(Frame);
    EXPECT_EQ(entries, (std::vector<std::string>{"loaded", "tick"}));
}

TEST_F(GameMainBoot, SystemsHearEventsBeforeTheSaveHandlers) {
    auto* main = Boot<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    CharacterComponent fisherman;
    fisherman.characterType = Singleton::instance->resourceData->mergeableTypes[0];
    main->gameStat.characterComponents.push_back(&fisherman);
    main->masterSystem->gameEvent->onChangedCharactersCondition.Raise();
    EXPECT_EQ(entries.back(), "probe sees 0");
    EXPECT_EQ(Singleton::instance->saveData.existCharacterInfos.size(), 1u);
    main->gameStat.characterComponents.clear();
}

TEST_F(GameMainBoot, AReloadKeepsTheRecordInMemory) {
    auto* main = Boot();
    ASSERT_NE(main, nullptr);
    Singleton::instance->saveData.money = 12345;  // changed, not yet written
    main->Reload();
    // Marked by name: the new scene may well be built at the old one's address.
    engine->scene()->name = "before the reload";
    for (int i = 0; i < 60 && engine->scene()->name == "before the reload"; ++i)
        engine->Tick(Frame);
    ASSERT_NE(engine->scene()->name, "before the reload");
    GameMain* reloaded = nullptr;
    for (auto& object : engine->scene()->Objects())
        if (auto* m = object->GetComponent<GameMain>()) reloaded = m;
    ASSERT_NE(reloaded, nullptr);
    RunUntilLoaded(*reloaded);
    EXPECT_EQ(reloaded->gameStat.currentMoney, 12345);
}
