// The new-fish panel: shown once per kind, stopping the time until it is closed, one kind
// after another when several arrive together, never shown when it could not be closed.
#include "game/progression/NewFishPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/GameEvent.h"
#include "game/hud/NewFishUI.h"
#include "game/model/FishData.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace {

// Runs the panel logic against a small scene with a real panel object, button and image. Each test
// feeds catches through Catch and closes the panel by calling OnCloseNewFishUI directly, without a
// button press. The outcome is read from the panel's active flag and sprite, the global time
// scale, the seen flags in stat and the kinds collected from onGetNewFish. The time scale is
// shared by the whole process, so it is reset on both sides of a test.
class NewFishPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        newFish.Bind(&stat, &events);
        newFish.OnLoaded();
        // One flag per kind, all false, so the first catch of any kind counts as new.
        stat.getFishStatus.assign(GameStat::GetTypeNum<FishType>(), false);
        for (int i = 0; i < 3; ++i) {
            fishData[i].fishIcon = &icons[i];
            // Kind number i is paired with icons[i], so the tests can tell kinds apart by sprite
            // address: type1 gives icons[0], type3 gives icons[2].
            stat.fishDatas.push_back({GameStat::NoToType<FishType>(i), &fishData[i]});
        }

        SceneObject* panelObject = scene.CreateObject("NewFish");
        panel = panelObject->AddBehaviour<NewFishUI>();
        panel->continueButton =
            scene.CreateObject("Continue", &panelObject->transform())->AddBehaviour<UIButton>();
        panel->fishImage =
            scene.CreateObject("Fish", &panelObject->transform())->AddBehaviour<UIImage>();
        // Starts hidden, so a panel seen active later was opened by a catch.
        panelObject->SetActive(false);
        stat.newFishUI = panel;

        events.onGetNewFish.Subscribe(this, [this](FishType type) { savedKinds.push_back(type); });
    }
    void TearDown() override { Time::Reset(); }

    void Catch(FishType type) {
        GetFishEffectComponent fish;
        fish.fishType = type;
        newFish.CheckIsNewFish(&fish);
    }
    bool PanelShown() const { return panel->sceneObject()->ActiveSelf(); }

    Scene scene{"test"};
    Corvel::GameEvent events;
    GameStat stat;
    NewFishPanel newFish;
    FishData fishData[3];
    Sprite icons[3];
    NewFishUI* panel = nullptr;
    std::vector<FishType> savedKinds;
};

TEST_F(NewFishPanelTest, TheFirstCatchOfAKindShowsItAndStopsTheTimeUntilThePanelCloses) {
    Catch(FishType::type2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->fishImage->sprite, &icons[1]);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(stat.getFishStatus[1]);
    EXPECT_EQ(savedKinds, std::vector<FishType>{FishType::type2});

    // A frame of real length must still yield a zero delta while the panel is open.
    Time::BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);

    newFish.OnCloseNewFishUI();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Seen once, never again; a kind the table does not know shows nothing.
    Catch(FishType::type2);
    Catch(GameStat::NoFishType);
    Catch(static_cast<FishType>(GameStat::GetTypeNum<FishType>()));
    newFish.CheckIsNewFish(nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(savedKinds.size(), 1u);
}

TEST_F(NewFishPanelTest, NewKindsLandingTogetherAreShownOneAfterAnother) {
    Catch(FishType::type1);
    Catch(FishType::type3);
    Catch(FishType::type1);  // already seen: not queued twice
    // Both kinds are announced at once, though the second is still waiting for its turn on the
    // panel.
    EXPECT_EQ(savedKinds, (std::vector<FishType>{FishType::type1, FishType::type3}));
    EXPECT_EQ(panel->fishImage->sprite, &icons[0]);

    newFish.OnCloseNewFishUI();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->fishImage->sprite, &icons[2]);
    // Closing the first panel must not let time run while another kind waits; only the last close
    // restores the scale.
    EXPECT_EQ(Time::timeScale, 0.0f);

    newFish.OnCloseNewFishUI();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(NewFishPanelTest, APanelThatCouldNotBeClosedNeverStopsTheTime) {
    struct Case {
        const char* what;
        bool noPanel;
    };
    for (const Case c : {Case{"no panel", true}, Case{"a panel without its button", false}}) {
        // Both cases catch type1, so without clearing the flags the second would find it already
        // seen and save nothing.
        stat.getFishStatus.assign(GameStat::GetTypeNum<FishType>(), false);
        savedKinds.clear();
        if (c.noPanel)
            stat.newFishUI = nullptr;
        else
            panel->continueButton = nullptr;
        Catch(FishType::type1);
        EXPECT_EQ(Time::timeScale, 1.0f) << c.what;
        // PanelShown reads the fixture's own pointer, so it works even while stat.newFishUI is
        // null.
        EXPECT_FALSE(PanelShown()) << c.what;
        // Still seen and saved: the kind is not announced again.
        EXPECT_EQ(savedKinds, std::vector<FishType>{FishType::type1}) << c.what;
        // Puts the panel back so that the second case lacks only the button.
        stat.newFishUI = panel;
    }
}

}  // namespace
