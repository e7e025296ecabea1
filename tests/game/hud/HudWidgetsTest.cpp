// HUD widgets: the upgrade button passes press and release on to its listeners (and a
// copy comes without them); the new-fish panel shows a fish's icon.
#include <gtest/gtest.h>

#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContentsPerStage.h"
#include "game/hud/UpgradeButton.h"
#include "game/model/FishData.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"

namespace {

// The address of the local `owner` serves only as the subscription key. Each listener records its
// own letter, so a press that also raised the release event would leave more than two entries, and
// swapped events would show up as the wrong letter.
TEST(UpgradeButtonEvents, PressAndReleaseReachTheirListenersWithTheButton) {
    UpgradeButton button;
    EXPECT_TRUE(button.forceInteractive);
    std::vector<std::pair<char, UpgradeButton*>> heard;
    int owner = 0;
    button.onClickStartUpgradeButton.Subscribe(&owner, [&](UpgradeButton* b) {
        heard.push_back({'d', b});
    });
    button.onClickEndUpgradeButton.Subscribe(&owner, [&](UpgradeButton* b) {
        heard.push_back({'u', b});
    });
    button.OnButtonDown();
    button.OnButtonUp();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair('d', &button));
    EXPECT_EQ(heard[1], std::make_pair('u', &button));

    button.upgradeType = UpgradeType::Incomeup;
    button.forceInteractive = false;
    // Both settings are moved off what the button started with or given a distinct value first, so
    // the copy can't pass by merely being freshly constructed.
    UpgradeButton copy(button);
    EXPECT_EQ(copy.upgradeType, UpgradeType::Incomeup);
    EXPECT_FALSE(copy.forceInteractive);
    EXPECT_TRUE(copy.onClickStartUpgradeButton.IsEmpty());
    copy.OnButtonDown();  // no listener: nothing happens
    // The original's listeners are still subscribed here, so a count that stays at 2 shows the
    // copy shares no listener list with it.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(NewFishPanel, SetupShowsTheIconAndIgnoresNoFish) {
    UIImage image;
    NewFishUI panel;
    panel.fishImage = &image;
    Sprite icon;
    FishData fish;
    fish.fishIcon = &icon;
    panel.Setup(&fish);
    EXPECT_EQ(image.sprite, &icon);
    // A null fish leaves the earlier icon in place; it neither clears the image nor fails.
    panel.Setup(nullptr);
    EXPECT_EQ(image.sprite, &icon);
}

TEST(TargetPanel, CheckMarkHashIsTheIntroState) {
    EXPECT_EQ(TargetContentsPerStage::checkMarkIntroHash, Animator::StringToHash("Intro"));
}

}  // namespace
