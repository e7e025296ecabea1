// Canvas-group alpha and interactable rules, and the button callbacks.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

// The effective alpha is the product of the enabled groups from the object up to the root, ending
// early at a group that ignores its parents. With no group it is 1; the image's own alpha is not
// part of it.
TEST(CanvasGroup, AlphaMultipliesUpTheTree) {
    Scene scene("test");
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* panel = scene.CreateObject("Panel", &root->transform());
    SceneObject* icon = scene.CreateObject("Icon", &panel->transform());
    auto* image = icon->AddBehaviour<UIImage>();
    image->color = {1, 1, 1, 0.8f};
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 1.0f);

    auto* outer = root->AddBehaviour<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner = panel->AddBehaviour<CanvasGroup>();
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.25f);
    // The image's colour comes in only here: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image->EffectiveColor().w, 0.2f);

    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.5f);
    inner->ignoreParentGroups = false;
    // A disabled group is passed over as if it were not there, which leaves the outer 0.5.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.5f);
    outer->alpha = 3.0f;  // out of range counts as fully opaque
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 1.0f);
}

TEST(UIImage, SpriteTintsTheImage) {
    Sprite sprite;
    sprite.color = {1, 0.5f, 1, 1};
    UIImage image;
    image.color = {0.5f, 1, 1, 1};
    image.sprite = &sprite;
    // The two colours are multiplied channel by channel, and halves are exact in floating point,
    // so an exact comparison works.
    EXPECT_EQ(image.DrawColor(), glm::vec4(0.5f, 0.5f, 1, 1));
}

TEST(UIButton, ClickNeedsAnInteractableLiveButton) {
    Scene scene("test");
    SceneObject* o = scene.CreateObject("Button");
    auto* button = o->AddBehaviour<UIButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->Click();
    button->interactable = false;
    button->Click();
    button->interactable = true;
    // The button's own flag is on again here, so it is the inactive object alone that stops the
    // third click.
    o->SetActive(false);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST(UIButton, ReleaseWithoutPressIsNothing) {
    UIButton button;
    int releases = 0;
    button.onRelease.AddListener([&] { ++releases; });
    button.Release();
    button.Press();
    button.Release();
    // The release before this one ended the press, so this one finds nothing to end, just like the
    // one before Press.
    button.Release();
    EXPECT_EQ(releases, 1);
}

TEST(UIEvent, ListenersChangingTheListDuringARun) {
    UIEvent event;
    std::vector<int> calls;
    int second = 0;
    // The first listener removes the second and adds a third while the event is running. The id is
    // captured by reference because it is known only once the second listener has been added.
    event.AddListener([&] {
        calls.push_back(1);
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back(3); });
    });
    second = event.AddListener([&] { calls.push_back(2); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the run uses the list as it began";
    calls.clear();
    // The third listener was added during the run and would be called by the next one; clearing
    // the list has to drop it as well.
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_TRUE(calls.empty());
}

// A copied button takes over none of the listeners, so clicking the copy cannot run callbacks that
// were set up for the original.
TEST(UIEvent, CopiedWidgetStartsWithoutListeners) {
    UIButton original;
    original.onClick.AddListener([] {});
    UIButton copy(original);
    EXPECT_EQ(copy.onClick.ListenerCount(), 0);
    EXPECT_EQ(original.onClick.ListenerCount(), 1);
}
