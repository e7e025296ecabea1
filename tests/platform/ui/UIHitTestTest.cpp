// What a pointer is over: raycast targets, canvas groups that let pointers through,
// drawing order, and the pointer routing that presses and clicks buttons.
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitTest.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPointer.h"
#include "platform/ui/UIText.h"

namespace {
// A HUD canvas with a 200x100 button in the middle of the screen (x 440..640,
// y 910..1010) whose label covers it.
struct Hud {
    // The order gives the drawing order: the label is a child of the button's object and so lies
    // above its image. The layout runs last, because it places the rectangles that the hit tests
    // look at.
    Hud() {
        Screen::Reset();
        hud = MakeCanvas("HUD", 0);
        buttonObject = MakeWidget("Buy", hud->transform(), {0, 0}, {200, 100});
        buttonObject->AddBehaviour<UIImage>();
        button = buttonObject->AddBehaviour<UIButton>();
        label = scene.CreateObject("Label", &buttonObject->transform())->AddBehaviour<UIText>();
        label->sceneObject()->AddBehaviour<RectTransform>()->sizeDelta = {200, 100};
        UILayout::Run(scene);
    }
    ~Hud() { Screen::Reset(); }

    // Makes a separate root object with its own canvas, so that a test can set its sorting order
    // against the HUD's. The caller runs the layout after adding widgets.
    Canvas* MakeCanvas(const char* name, int order) {
        SceneObject* o = scene.CreateObject(name);
        o->AddBehaviour<RectTransform>();
        auto* c = o->AddBehaviour<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    SceneObject* MakeWidget(const char* name, Transform* parent, glm::vec2 position,
                            glm::vec2 size) {
        SceneObject* o = scene.CreateObject(name, parent);
        auto* rt = o->AddBehaviour<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }

    Scene scene{"test"};
    Canvas* hud = nullptr;
    SceneObject* buttonObject = nullptr;
    UIButton* button = nullptr;
    UIText* label = nullptr;
};

// Inherits a complete Hud, so every test starts with a newly built and laid out scene. The two
// points are the button's centre and a spot well below its lower edge at 910.
class UIHit : public ::testing::Test, protected Hud {
protected:
    const glm::vec2 onButton{540, 960};
    const glm::vec2 offButton{540, 500};
};
}  // namespace

TEST_F(UIHit, PointerOverAWidget) {
    EXPECT_TRUE(UIHitTest::IsPointerOverUI(scene, onButton));
    EXPECT_FALSE(UIHitTest::IsPointerOverUI(scene, offButton));
    // The topmost graphic here is the label, which has no button of its own; the search goes on up
    // through its parents to the object that has one.
    EXPECT_EQ(UIHitTest::ButtonAt(scene, onButton), button) << "found through the label";
    EXPECT_EQ(UIHitTest::GraphicAt(scene, onButton), label) << "the label is drawn on top";
    // The upper right corner itself, 540 + 100 and 960 + 50, so the bounds are inclusive.
    EXPECT_EQ(UIHitTest::ButtonAt(scene, {640, 1010}), button) << "edges count";
}

TEST_F(UIHit, WhatLetsThePointerThrough) {
    // One flag serves both checks: when the pointer is over something here, that something always
    // leads to the button, and when it isn't, no button is found either.
    struct Case {
        const char* what;
        void (*change)(Hud&);
        bool over;
    };
    const Case cases[] = {
        {"raycastTarget off",
         [](Hud& h) {
             h.label->raycastTarget = false;
             // Both graphics have to be turned off. With the image still a target the pointer
             // would reach it through the label, as the next case shows.
             h.buttonObject->GetComponent<UIImage>()->raycastTarget = false;
         },
         false},
        {"only the label off", [](Hud& h) { h.label->raycastTarget = false; }, true},
        {"group not blocking",
         [](Hud& h) { h.buttonObject->AddBehaviour<CanvasGroup>()->blocksRaycasts = false; },
         false},
        {"disabled group",
         [](Hud& h) {
             auto* g = h.buttonObject->AddBehaviour<CanvasGroup>();
             g->blocksRaycasts = false;
             // A disabled group has no say, so its blocksRaycasts of false is ignored and the
             // button is hit again.
             g->SetEnabled(false);
         },
         true},
        {"group above, faded out but blocking",
         [](Hud& h) { h.hud->sceneObject()->AddBehaviour<CanvasGroup>()->alpha = 0.0f; }, true},
        {"hidden", [](Hud& h) { h.buttonObject->SetActive(false); }, false},
        {"canvas disabled", [](Hud& h) { h.hud->SetEnabled(false); }, false},
        {"graphics disabled",
         [](Hud& h) {
             h.label->SetEnabled(false);
             h.buttonObject->GetComponent<UIImage>()->SetEnabled(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own Hud, so changes do not pile up. No layout follows the change:
        // the hit test has to read flags, groups and active states as they are at the time of the
        // call.
        Hud h;
        c.change(h);
        EXPECT_EQ(UIHitTest::IsPointerOverUI(h.scene, onButton), c.over);
        EXPECT_EQ(UIHitTest::ButtonAt(h.scene, onButton) != nullptr, c.over);
    }
}

TEST_F(UIHit, GroupThatIgnoresParentsBlocksAgain) {
    hud->sceneObject()->AddBehaviour<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(UIHitTest::IsPointerOverUI(scene, onButton));
    auto* own = buttonObject->AddBehaviour<CanvasGroup>();
    // The check goes from the graphic upwards and ends at this group, which blocks by default, so
    // the HUD's group that lets pointers through is not asked.
    own->ignoreParentGroups = true;
    EXPECT_TRUE(UIHitTest::IsPointerOverUI(scene, onButton));
}

TEST_F(UIHit, CoveringPanelHidesTheButton) {
    SceneObject* panel = MakeWidget("Panel", hud->transform(), {0, 0}, {1080, 1920});
    panel->AddBehaviour<UIImage>();
    UILayout::Run(scene);
    EXPECT_TRUE(UIHitTest::IsPointerOverUI(scene, offButton));
    // The panel is a later sibling and lies above the button. The search takes only the topmost
    // graphic and its parents; it doesn't look for a button underneath.
    EXPECT_EQ(UIHitTest::ButtonAt(scene, onButton), nullptr);
}

TEST_F(UIHit, HigherSortingOrderIsOnTopWhateverTheSceneOrder) {
    SceneObject* overlay = MakeWidget("Overlay", hud->transform(), {0, 0}, {300, 300});
    overlay->AddBehaviour<UIImage>();
    // Created last but with a lower order than the HUD's 0, so creation order alone would wrongly
    // put its full-screen image on top.
    Canvas* below = MakeCanvas("Below", -1);
    SceneObject* under = MakeWidget("Under", below->transform(), {0, 0}, {1080, 1920});
    UIImage* underImage = under->AddBehaviour<UIImage>();
    UILayout::Run(scene);
    EXPECT_EQ(UIHitTest::GraphicAt(scene, onButton), overlay->GetComponent<UIImage>());
    // Takes effect at the next hit test without another layout, since only the order changes and
    // no rectangle does.
    below->sortingOrder = 5;
    EXPECT_EQ(UIHitTest::GraphicAt(scene, onButton), underImage);
}

TEST_F(UIHit, PointerPressesReleasesAndClicks) {
    int presses = 0, releases = 0, clicks = 0;
    button->onPress.AddListener([&] { ++presses; });
    button->onRelease.AddListener([&] { ++releases; });
    button->onClick.AddListener([&] { ++clicks; });
    UIPointer pointer;

    EXPECT_EQ(pointer.Down(scene, onButton), button);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(pointer.Up(scene, onButton));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);

    pointer.Down(scene, onButton);
    // The button that was pressed gets its release wherever the pointer is let go, but a click
    // needs the release to be over that same button. Up returns whether there was a click.
    EXPECT_FALSE(pointer.Up(scene, offButton)) << "slid off before letting go";
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(clicks, 1);

    // Nothing was pressed, so the pointer holds no button and the Up that follows has nothing to
    // release, even over one.
    EXPECT_EQ(pointer.Down(scene, offButton), nullptr);
    EXPECT_FALSE(pointer.Up(scene, onButton)) << "slid onto it: no click";
    EXPECT_EQ(presses, 2);
}

TEST_F(UIHit, DisabledButtonStillReportsPressAndReleaseButNoClick) {
    int presses = 0, releases = 0, clicks = 0;
    button->onPress.AddListener([&] { ++presses; });
    button->onRelease.AddListener([&] { ++releases; });
    button->onClick.AddListener([&] { ++clicks; });
    UIPointer pointer;

    // The flag stops only the click; press and release are still reported, so listeners that
    // follow the pointer stay in step.
    button->interactable = false;
    pointer.Down(scene, onButton);
    pointer.Up(scene, onButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    // The button's own flag is true again, but a group above it can still forbid interaction.
    // Calling Click directly obeys the same rule.
    hud->sceneObject()->AddBehaviour<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIHit, PointerHeldAcrossASceneChangeTouchesNothing) {
    UIPointer pointer;
    pointer.Down(scene, onButton);
    Scene other("other");
    // The held button does not belong to the scene passed in, so Up must not release or click it;
    // it only forgets it.
    EXPECT_FALSE(pointer.Up(other, onButton));
    EXPECT_EQ(pointer.Pressed(), nullptr);
}

// The walk leaves out subtrees with no rectangle; what it knows of the scene's shape must
// follow each change that can put a hit target into such a subtree.
TEST_F(UIHit, TargetsMadeOrMovedAfterAWalkAreFound) {
    const glm::vec2 corner{50, 50};  // clear of the button
    SceneObject* world = scene.CreateObject("World");
    SceneObject* prop = scene.CreateObject("Prop", &world->transform());
    // This walk matters for more than its result: it lets the hit test see World and Prop without
    // a rectangle before one is added.
    EXPECT_EQ(UIHitTest::GraphicAt(scene, corner), nullptr);

    // A rectangle and a graphic given to an object the walk had left out.
    auto* rt = prop->AddBehaviour<RectTransform>();
    rt->sizeDelta = {100, 100};
    // No layout runs in this test, so the place is written directly. With 100x100 around (50, 50)
    // the rectangle covers 0 to 100 in both directions.
    prop->transform().localPosition = {50, 50, 0};
    auto* image = prop->AddBehaviour<UIImage>();
    EXPECT_EQ(UIHitTest::GraphicAt(scene, corner), image);

    // A target made later, then moved under an object that holds no rectangle.
    SceneObject* badge = scene.CreateObject("Badge");
    auto* badgeRect = badge->AddBehaviour<RectTransform>();
    badgeRect->sizeDelta = {100, 100};
    badge->transform().localPosition = {980, 50, 0};
    auto* badgeImage = badge->AddBehaviour<UIImage>();
    EXPECT_EQ(UIHitTest::GraphicAt(scene, {980, 50}), badgeImage);
    SceneObject* holder = scene.CreateObject("Holder");
    // Asks again after Holder was made, so that the walk has already left Holder out when the
    // badge is moved under it.
    EXPECT_EQ(UIHitTest::GraphicAt(scene, {980, 50}), badgeImage);
    badge->transform().SetParent(&holder->transform());
    EXPECT_EQ(UIHitTest::GraphicAt(scene, {980, 50}), badgeImage);
    // The button itself is still hit.
    EXPECT_NE(UIHitTest::GraphicAt(scene, onButton), nullptr);
}
