// The safe-area fitter on a HUD panel: on a screen with a smaller safe area the panel's
// authored anchors become fractions of that area (a full-screen panel covers exactly it),
// on a whole-screen one it keeps the anchors it was authored with, it refits when the
// safe area changes, and an object without a UI rectangle is left alone.
#include "framework/services/SafeAreaFixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace {

struct SafeCase {
    const char* what;
    Rect safeArea;  // on a 1000 x 2000 screen
    glm::vec2 anchorMin, anchorMax;
};

// The authored anchors: a panel that does not quite fill the screen, so that keeping them
// and resetting them to the whole screen are told apart.
constexpr glm::vec2 AuthoredMin{0.1f, 0.0f}, AuthoredMax{0.9f, 1.0f};

class SafeAreaFitting : public ::testing::TestWithParam<SafeCase> {
protected:
    void SetUp() override {
        engine.SetSceneFactory([this](Engine& e, const std::string& name) {
            auto scene = std::make_unique<Scene>(name, &e);
            SceneObject* panel = scene->CreateObject("GamePlay");
            if (withRect) {
                rect = panel->AddBehaviour<RectTransform>();
                rect->anchorMin = AuthoredMin;
                rect->anchorMax = AuthoredMax;
                rect->sizeDelta = glm::vec2(0.0f);
            }
            fixer = panel->AddBehaviour<Corvel::SafeAreaFixer>();
            return scene;
        });
    }
    void TearDown() override { Screen::Reset(); }

    Engine engine;
    bool withRect = true;
    RectTransform* rect = nullptr;
    Corvel::SafeAreaFixer* fixer = nullptr;
};

TEST_P(SafeAreaFitting, ThePanelCoversTheSafeAreaOnly) {
    const SafeCase& c = GetParam();
    Screen::SetResolution(1000, 2000);
    Screen::safeArea = c.safeArea;
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->anchorMin.x, c.anchorMin.x, 1e-6f) << c.what;
    EXPECT_NEAR(rect->anchorMin.y, c.anchorMin.y, 1e-6f) << c.what;
    EXPECT_NEAR(rect->anchorMax.x, c.anchorMax.x, 1e-6f) << c.what;
    EXPECT_NEAR(rect->anchorMax.y, c.anchorMax.y, 1e-6f) << c.what;
    // Laid out against the screen, the panel is where the anchors say.
    rect->Layout();
    const Rect laidOut = rect->ScreenRect();
    EXPECT_NEAR(laidOut.x, c.anchorMin.x * 1000.0f, 0.01f) << c.what;
    EXPECT_NEAR(laidOut.y, c.anchorMin.y * 2000.0f, 0.01f) << c.what;
    EXPECT_NEAR(laidOut.width, (c.anchorMax.x - c.anchorMin.x) * 1000.0f, 0.01f) << c.what;
    EXPECT_NEAR(laidOut.height, (c.anchorMax.y - c.anchorMin.y) * 2000.0f, 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaFitting,
    ::testing::Values(
        SafeCase{"the whole screen: as authored", {0, 0, 1000, 2000}, AuthoredMin, AuthoredMax},
        SafeCase{"a notch and a home bar",
                 {0, 60, 1000, 1840},  // 60 px at the bottom, 100 px at the top
                 {0.1f, 0.03f},
                 {0.9f, 0.95f}},
        // 0.1 and 0.9 of the 900 px from x = 50.
        SafeCase{"insets on every side", {50, 100, 900, 1700}, {0.14f, 0.05f}, {0.86f, 0.9f}}));

TEST_F(SafeAreaFitting, AFullScreenPanelCoversExactlyTheSafeAreaAndABarStandsOnItsEdge) {
    Screen::SetResolution(1000, 2000);
    Screen::safeArea = {50, 100, 900, 1700};
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    SceneObject* full = engine.scene()->CreateObject("Full");
    auto* fullRect = full->AddBehaviour<RectTransform>();
    fullRect->anchorMin = {0, 0};
    fullRect->anchorMax = {1, 1};
    fullRect->sizeDelta = glm::vec2(0.0f);
    full->AddBehaviour<Corvel::SafeAreaFixer>();
    SceneObject* bar = engine.scene()->CreateObject("Bar");
    auto* barRect = bar->AddBehaviour<RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};
    barRect->sizeDelta = {0, 300};
    bar->AddBehaviour<Corvel::SafeAreaFixer>();
    fullRect->Layout();
    barRect->Layout();
    const Rect f = fullRect->ScreenRect(), b = barRect->ScreenRect();
    EXPECT_NEAR(f.x, 50, 0.01f);
    EXPECT_NEAR(f.y, 100, 0.01f);
    EXPECT_NEAR(f.width, 900, 0.01f);
    EXPECT_NEAR(f.height, 1700, 0.01f);
    EXPECT_NEAR(b.x, 50, 0.01f);
    EXPECT_NEAR(b.y, 100, 0.01f);
    EXPECT_NEAR(b.width, 900, 0.01f);
    EXPECT_NEAR(b.height, 300, 0.01f);
}

// A browser page turned or resized reports another safe area: the next frame refits the
// authored anchors to it, and back to the whole screen gives them back as authored.
TEST_F(SafeAreaFitting, ItRefitsWhenTheScreenOrItsSafeAreaChanges) {
    Screen::SetResolution(1000, 2000);
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    EXPECT_EQ(rect->anchorMin, AuthoredMin);
    Screen::safeArea = {0, 60, 1000, 1840};
    engine.Tick(1.0f / 60.0f);
    EXPECT_NEAR(rect->anchorMin.y, 0.03f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.y, 0.95f, 1e-6f);
    Screen::SetResolution(2000, 1000);
    Screen::safeArea = {100, 0, 1800, 1000};
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(fixer->screenSize, glm::ivec2(2000, 1000));
    EXPECT_NEAR(rect->anchorMin.x, 0.05f + 0.1f * 0.9f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.x, 0.05f + 0.9f * 0.9f, 1e-6f);
    EXPECT_NEAR(rect->anchorMin.y, 0.0f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.y, 1.0f, 1e-6f);
    Screen::SetResolution(2000, 1000);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(rect->anchorMin, AuthoredMin);
    EXPECT_EQ(rect->anchorMax, AuthoredMax);
}

TEST_F(SafeAreaFitting, RemembersTheScreenAndTheArea) {
    Screen::SetResolution(1000, 2000);
    Screen::safeArea = {0, 60, 1000, 1840};
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    EXPECT_EQ(fixer->targetRectTran, rect);
    EXPECT_EQ(fixer->screenSize, glm::ivec2(1000, 2000));
    EXPECT_EQ(fixer->safeAreaRect, (Rect{0, 60, 1000, 1840}));
}

TEST_F(SafeAreaFitting, AnObjectWithoutARectangleIsLeftAlone) {
    withRect = false;
    Screen::SetResolution(1000, 2000);
    Screen::safeArea = {0, 60, 1000, 1840};
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    EXPECT_EQ(fixer->targetRectTran, nullptr);
}

}  // namespace
