// Rect layout: anchors, pivots and size deltas against a screen-filling canvas, canvas
// scaling, and the two ways code moves a UI element.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace {
// A scene with one canvas filling the reset screen of 1080 x 1920. Rect coordinates start at the
// bottom left with y upwards, and x and y give the lower left corner.
class RectLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        SceneObject* root = scene.CreateObject("Canvas");
        canvas = root->AddBehaviour<Canvas>();
        root->AddBehaviour<RectTransform>();
    }
    // Screen is static state shared by all tests in the program, so a changed size must not reach
    // the next one.
    void TearDown() override { Screen::Reset(); }

    // Without a parent the element goes directly under the canvas. The tests rely on the defaults
    // of a new RectTransform: anchors and pivot in the middle, so an untouched element sits at
    // (540, 960).
    RectTransform* Add(const char* name, RectTransform* parent = nullptr) {
        Transform* p = parent ? parent->transform() : canvas->transform();
        return scene.CreateObject(name, p)->AddBehaviour<RectTransform>();
    }
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }

    Scene scene{"test"};
    Canvas* canvas = nullptr;
};
}  // namespace

// Size is the anchors' span of the parent plus sizeDelta, and the pivot lands at the anchor point
// plus the position. For "top-right corner" the pivot is at (1080 - 10, 1920 - 10) = (1070, 1910);
// taking off the full 200 x 100 gives (870, 1810). For "stretched with margins" the size is 1080 -
// 100 by 1920 - 100, centred, which leaves 50 on each side.
TEST_F(RectLayout, AnchorsPivotsAndSizes) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -100},
         {50, 50, 980, 1820}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {870, 1810, 200, 100}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 150}, {0, 20, 1080, 150}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Elements from earlier rows stay in the scene as siblings; they have no influence on the
        // new one's rectangle.
        RectTransform* rt = Add(c.what);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        // Writing the fields moves nothing by itself; the rectangle is read after a layout run.
        UILayout::Run(scene);
        ExpectRect(rt->ScreenRect(), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
        EXPECT_TRUE(rt->ContainsScreenPoint(c.expected.Center()));
    }
}

TEST_F(RectLayout, NestedRectsFollowTheirParent) {
    RectTransform* panel = Add("Panel");
    panel->anchorMin = panel->anchorMax = {0, 1};
    panel->pivot = {0, 1};
    panel->sizeDelta = {400, 200};
    panel->anchoredPosition = {100, -100};  // top-left at (100, 1820)
    RectTransform* row = Add("Row", panel);
    row->anchorMin = {0, 0.5f};
    row->anchorMax = {1, 0.5f};
    // The row spans the panel's width less 20, so 400 - 20 = 380, and is 40 high around the
    // panel's middle at y = 1620 + 100 = 1720. Its lower left corner is therefore (110, 1700).
    row->sizeDelta = {-20, 40};
    UILayout::Run(scene);
    ExpectRect(panel->ScreenRect(), 100, 1620, 400, 200);
    ExpectRect(row->ScreenRect(), 110, 1700, 380, 40);
    // Position is the pivot's place, here the row's centre: 110 + 380 / 2 = 300.
    EXPECT_NEAR(row->transform()->Position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(row->transform()->Position().y, 1720.0f, 1e-3f);

    // The panel's pivot is on its left edge, so it grows to the right only: the row still starts
    // at 110 and becomes 600 - 20 = 580 wide.
    panel->sizeDelta = {600, 200};  // the stretched row grows with it
    UILayout::Run(scene);
    ExpectRect(row->ScreenRect(), 110, 1700, 580, 40);
}

TEST_F(RectLayout, ReferenceResolutionScalesTheCanvas) {
    // Half the screen in both directions, so one canvas unit covers two pixels.
    canvas->referenceResolution = {540, 960};
    RectTransform* box = Add("Box");
    box->sizeDelta = {100, 100};
    box->anchoredPosition = {50, 0};
    UILayout::Run(scene);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    // Size and offset are both in canvas units: 100 becomes 200 pixels and 50 becomes 100, so x is
    // 540 - 100 + 100 = 540.
    ExpectRect(box->ScreenRect(), 540 - 100 + 100, 960 - 100, 200, 200);

    Screen::SetResolution(1080, 960);  // half as tall: matching the width keeps scale 2
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    // Now the height alone decides: 960 / 960 = 1.
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    // Halfway is the geometric mean of the two ratios, sqrt(2 * 1), about 1.414, and not their
    // average of 1.5.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(2.0f), 1e-5f);
}

// Expanding, the whole reference fits inside the safe area whatever the screen's shape:
// the tighter side sets the scale, and the canvas is at least the reference either way.
TEST_F(RectLayout, AnExpandingCanvasFitsTheReferenceInsideTheSafeArea) {
    canvas->referenceResolution = {1080, 1920};
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    struct Case {
        int width, height;
        Rect safe;
        float scale;
    };
    // The scale is the smaller of safe width / 1080 and safe height / 1920. In the fourth row the
    // notch leaves 2289 / 1920 = 1.19, still above 1170 / 1080 = 1.08, so the width goes on
    // deciding. In the last row 1720 / 1920 = 0.90 falls below 1080 / 1080 = 1, so the height
    // takes over.
    const Case cases[] = {
        {1170, 2532, {0, 0, 1170, 2532}, 1170.0f / 1080.0f},    // taller: the width sets it
        {768, 1024, {0, 0, 768, 1024}, 1024.0f / 1920.0f},      // 4:3: the height
        {2532, 1170, {0, 0, 2532, 1170}, 1170.0f / 1920.0f},    // turned
        {1170, 2532, {0, 102, 1170, 2289}, 1170.0f / 1080.0f},  // a notch leaves room
        {1080, 1920, {0, 100, 1080, 1720}, 1720.0f / 1920.0f},  // a notch on a 16:9 screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        Screen::safeArea = c.safe;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        // Dividing by the scale turns the safe area into canvas units, which must hold the whole
        // reference; the small margin is for float rounding.
        EXPECT_GE(c.safe.width / canvas->ScaleFactor(), 1080.0f - 1e-2f);
        EXPECT_GE(c.safe.height / canvas->ScaleFactor(), 1920.0f - 1e-2f);
    }
}

TEST_F(RectLayout, ScreenResizeRelaysOut) {
    RectTransform* bar = Add("Bar");
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 100};
    UILayout::Run(scene);
    ExpectRect(bar->ScreenRect(), 0, 1820, 1080, 100);
    // Nothing on the bar itself changes, so the layout has to notice the new screen size alone:
    // the bar's lower edge goes to 1280 - 100 = 1180.
    Screen::SetResolution(720, 1280);
    UILayout::Run(scene);
    ExpectRect(bar->ScreenRect(), 0, 1180, 720, 100);
}

TEST_F(RectLayout, MovingTheTransformOrTheAnchoredPositionBothStick) {
    RectTransform* pointer = Add("Finger");
    pointer->sizeDelta = {80, 80};
    UILayout::Run(scene);

    // Code places the pointer at a screen point through its transform ...
    pointer->transform()->SetPosition({300, 400, 0});
    // The run has to take the moved transform over into anchoredPosition, measured from the anchor
    // at (540, 960), and not put the old place back.
    UILayout::Run(scene);
    EXPECT_NEAR(pointer->anchoredPosition.x, 300 - 540, 1e-3f);
    EXPECT_NEAR(pointer->anchoredPosition.y, 400 - 960, 1e-3f);
    ExpectRect(pointer->ScreenRect(), 260, 360, 80, 80);
    UILayout::Run(scene);  // and it stays there
    ExpectRect(pointer->ScreenRect(), 260, 360, 80, 80);

    // ... or through the anchored position.
    pointer->anchoredPosition = {0, 100};
    UILayout::Run(scene);
    EXPECT_NEAR(pointer->transform()->Position().y, 1060.0f, 1e-3f);
    // Unlike a write to the field, the setter moves the transform without a layout run: 540 + 10 =
    // 550.
    pointer->SetAnchoredPosition({10, 0});
    EXPECT_NEAR(pointer->transform()->Position().x, 550.0f, 1e-3f) << "applied at once";
}

TEST_F(RectLayout, ReparentingKeepsTheScreenPosition) {
    RectTransform* button = Add("Button");
    button->anchorMin = button->anchorMax = {1, 0};
    button->anchoredPosition = {-200, 150};
    RectTransform* arrow = Add("Arrow");
    // The arrow needs its laid-out place at (540, 960) before the move, since that is the place to
    // be kept.
    UILayout::Run(scene);
    // True keeps the place on screen, so the arrow's anchored position must change to suit the new
    // parent.
    arrow->transform()->SetParent(button->transform(), true);
    UILayout::Run(scene);
    EXPECT_NEAR(arrow->transform()->Position().x, 540.0f, 1e-3f);
    EXPECT_NEAR(arrow->transform()->Position().y, 960.0f, 1e-3f);
    // The button's pivot is at (1080 - 200, 150) = (880, 150), so this offset puts the arrow at
    // (880, 270).
    arrow->transform()->localPosition = {0, 120, 0};  // an offset from the button
    UILayout::Run(scene);
    EXPECT_NEAR(arrow->transform()->Position().x, 880.0f, 1e-3f);
    EXPECT_NEAR(arrow->transform()->Position().y, 270.0f, 1e-3f);
}

TEST_F(RectLayout, TurnedRectHitsExactly) {
    RectTransform* bar = Add("Bar");
    bar->sizeDelta = {400, 20};
    bar->transform()->localRotation = Quaternion::Euler(0, 0, 90);  // now tall and thin
    UILayout::Run(scene);
    // The turned bar covers x from 530 to 550 and y from 760 to 1160. This point is inside it,
    // while the next one would only be hit if the bar still lay flat.
    EXPECT_TRUE(bar->ContainsScreenPoint({540, 960 + 150}));
    EXPECT_FALSE(bar->ContainsScreenPoint({540 + 150, 960}));
    // ScreenRect gives the upright extent of the turned rectangle, so width and height have
    // changed places.
    ExpectRect(bar->ScreenRect(), 530, 760, 20, 400);
}

// With no canvas above it the element is anchored to the screen itself, and its position counts in
// pixels.
TEST(RectLayoutWithoutCanvas, RootLaysOutAgainstTheScreen) {
    Screen::Reset();
    Scene scene("test");
    auto* rt = scene.CreateObject("Loose")->AddBehaviour<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {10, 20};
    UILayout::Run(scene);
    Rect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 10.0f);
    EXPECT_FLOAT_EQ(r.y, 20.0f);
}

// The layout phase keeps its list of elements and skips what did not change. Whatever
// changes after a settled layout, the next one must put everything where a first layout
// of the changed scene would.
namespace {
// Describes a scene by values, so that it can be built in its state before a change or directly in
// its state after it.
struct Screenful {
    glm::ivec2 screen{1080, 1920};
    glm::vec2 reference{0.0f};
    float match = 0.0f;
    glm::vec2 panelSize{0.0f};  // sizeDelta of the left panel, stretched over its half
    glm::vec2 panelPivot{0.5f};
    // The y matches the row's fixed upper anchor of 0.5, so the row's height comes from its
    // sizeDelta alone.
    glm::vec2 rowMin{0.0f, 0.5f};
    glm::vec2 rowPosition{0.0f};
    bool rowOnTheRight = false;
    bool withIcon = true;
};

// Pointers into the scene that Build filled, valid only while that scene lives. icon stays null
// when there is none, and a change that adds one sets it here.
struct Built {
    Canvas* canvas;
    RectTransform* left;
    RectTransform* right;
    RectTransform* row;
    RectTransform* icon = nullptr;
};

RectTransform* AddRect(Scene& scene, const char* name, Transform* parent) {
    return scene.CreateObject(name, parent)->AddBehaviour<RectTransform>();
}

// The row labelled "an element added" repeats these anchors and this size by hand; the two must
// stay equal or the comparison fails.
RectTransform* AddIcon(Scene& scene, RectTransform* row) {
    RectTransform* icon = AddRect(scene, "Icon", row->transform());
    icon->anchorMin = icon->anchorMax = {1, 1};
    icon->sizeDelta = {30, 30};
    return icon;
}

// Also sets the static Screen, which other scenes lay out against too, so a scene built earlier
// must have had its last layout before this is called again.
Built Build(Scene& scene, const Screenful& s) {
    Screen::SetResolution(s.screen.x, s.screen.y);
    SceneObject* root = scene.CreateObject("Canvas");
    Built b{root->AddBehaviour<Canvas>(), nullptr, nullptr, nullptr};
    b.canvas->referenceResolution = s.reference;
    b.canvas->matchWidthOrHeight = s.match;
    b.left = AddRect(scene, "Left", &root->transform());
    b.left->anchorMin = {0, 0};
    b.left->anchorMax = {0.5f, 1};
    b.left->sizeDelta = s.panelSize;
    b.left->pivot = s.panelPivot;
    b.right = AddRect(scene, "Right", &root->transform());
    b.right->anchorMin = {0.5f, 0};
    b.right->anchorMax = {1, 1};
    b.row = AddRect(scene, "Row", (s.rowOnTheRight ? b.right : b.left)->transform());
    b.row->anchorMin = s.rowMin;
    b.row->anchorMax = {1, 0.5f};
    b.row->sizeDelta = {-20, 40};
    b.row->anchoredPosition = s.rowPosition;
    if (s.withIcon) b.icon = AddIcon(scene, b.row);
    return b;
}

// The position is compared as well as the rectangle because it follows the pivot: a stale pivot
// can go with a correct rectangle.
void ExpectSame(const RectTransform* got, const RectTransform* want, const char* which) {
    const Rect g = got->ScreenRect(), w = want->ScreenRect();
    EXPECT_NEAR(g.x, w.x, 1e-3f) << which;
    EXPECT_NEAR(g.y, w.y, 1e-3f) << which;
    EXPECT_NEAR(g.width, w.width, 1e-3f) << which;
    EXPECT_NEAR(g.height, w.height, 1e-3f) << which;
    EXPECT_NEAR(got->transform()->Position().x, want->transform()->Position().x, 1e-3f) << which;
    EXPECT_NEAR(got->transform()->Position().y, want->transform()->Position().y, 1e-3f) << which;
}
}  // namespace

TEST(RectLayoutAfterAChange, MatchesAFirstLayoutOfTheChangedScene) {
    struct Case {
        const char* what;
        // target and change must describe the same end state, one on the description and one on
        // the live scene. A row where they differ fails even if the layout is right.
        std::function<void(Screenful&)> target;
        std::function<void(Scene&, Built&)> change;
    };
    const Case cases[] = {
        {"the parent's size",
         [](Screenful& s) {
             s.panelSize = {-200, -100};
         },
         [](Scene&, Built& b) {
             b.left->sizeDelta = {-200, -100};
         }},
        {"the parent's pivot",
         [](Screenful& s) {
             s.panelPivot = {0, 1};
         },
         [](Scene&, Built& b) {
             b.left->pivot = {0, 1};
         }},
        {"the row's anchors",
         [](Screenful& s) {
             s.rowMin = {0.25f, 0.5f};
         },
         [](Scene&, Built& b) {
             b.row->anchorMin = {0.25f, 0.5f};
         }},
        {"the row's anchored position",
         [](Screenful& s) {
             s.rowPosition = {15, -60};
         },
         [](Scene&, Built& b) {
             b.row->anchoredPosition = {15, -60};
         }},
        {"the screen, through SetResolution",
         [](Screenful& s) {
             s.screen = {720, 1280};
         },
         [](Scene&, Built&) { Screen::SetResolution(720, 1280); }},
        {"the screen, written directly",
         [](Screenful& s) {
             s.screen = {1440, 1920};
         },
         [](Scene&, Built&) { Screen::width = 1440; }},
        {"the canvas's reference resolution",
         [](Screenful& s) {
             s.reference = {540, 960};
         },
         [](Scene&, Built& b) {
             b.canvas->referenceResolution = {540, 960};
         }},
        {"the canvas's match",
         [](Screenful& s) {
             // The two ratios must differ for the match to matter: 1080 / 540 = 2 by width, 1920 /
             // 1200 = 1.6 by height.
             s.reference = {540, 1200};
             s.match = 1.0f;
         },
         [](Scene&, Built& b) {
             b.canvas->referenceResolution = {540, 1200};
             // Settles the new reference first, so that the match is the only change the final
             // layout has to find.
             UILayout::Run(*b.canvas->sceneObject()->scene());
             b.canvas->matchWidthOrHeight = 1.0f;
         }},
        {"the row moved to the other panel", [](Screenful& s) { s.rowOnTheRight = true; },
         [](Scene&, Built& b) { b.row->transform()->SetParent(b.right->transform(), false); }},
        {"the row moved away and back", [](Screenful&) {},
         [](Scene&, Built& b) {
             b.row->transform()->SetParent(b.right->transform(), false);
             // Lets the layout see the row under the other panel; without this run the two moves
             // would cancel out unseen.
             UILayout::Run(*b.row->sceneObject()->scene());
             b.row->transform()->SetParent(b.left->transform(), false);
         }},
        {"an element added", [](Screenful& s) { s.withIcon = true; },
         [](Scene& scene, Built& b) {
             // Its object first, laid out as a plain object, then its rectangle.
             SceneObject* icon = scene.CreateObject("Icon", b.row->transform());
             UILayout::Run(scene);
             b.icon = icon->AddBehaviour<RectTransform>();
             b.icon->anchorMin = b.icon->anchorMax = {1, 1};
             b.icon->sizeDelta = {30, 30};
         }},
        {"the row's branch hidden (still laid out)",
         [](Screenful& s) {
             s.panelSize = {-300, 0};
         },
         [](Scene&, Built& b) {
             b.left->sceneObject()->SetActive(false);
             b.left->sizeDelta = {-300, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screenful before;
        // Only the row that adds the icon starts without it. The text must equal that row's label
        // exactly, and the std::string makes this a comparison of characters, not of pointers.
        before.withIcon = std::string(c.what) != "an element added";
        Screenful after = before;
        c.target(after);

        Scene changed("changed");
        Built b = Build(changed, before);
        UILayout::Run(changed);
        UILayout::Run(changed);  // settled: the second one skips everything
        c.change(changed, b);
        UILayout::Run(changed);
        // Taken before the second Build sets the shared Screen again, so that the assertion below
        // can tell whether change and target agree on the screen.
        const glm::ivec2 screen(Screen::width, Screen::height);

        Scene fresh("fresh");
        Built f = Build(fresh, after);
        ASSERT_EQ(screen, glm::ivec2(Screen::width, Screen::height));
        UILayout::Run(fresh);
        ExpectSame(b.left, f.left, "left");
        ExpectSame(b.right, f.right, "right");
        ExpectSame(b.row, f.row, "row");
        // Both must have an icon or neither; otherwise a missing one would go by without being
        // compared.
        ASSERT_EQ(b.icon != nullptr, f.icon != nullptr);
        if (b.icon) ExpectSame(b.icon, f.icon, "icon");
    }
    // This test does not use the fixture, so it puts the shared screen back itself.
    Screen::Reset();
}

TEST_F(RectLayout, AMoveThroughTheTransformAfterSkippedFramesStillSticks) {
    RectTransform* box = Add("Box");
    UILayout::Run(scene);
    // By now nothing differs, so the box is among the elements the layout can skip.
    UILayout::Run(scene);
    // A plain write to the field, which the next layout has to discover for itself. Anchors and
    // pivots are all central here, so local and anchored position have the same values.
    box->transform()->localPosition = {100, 50, 0};
    UILayout::Run(scene);
    // A second run would pull the box back to the middle if the first had not taken over the new
    // position.
    UILayout::Run(scene);
    EXPECT_NEAR(box->anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(box->anchoredPosition.y, 50.0f, 1e-3f);
    EXPECT_NEAR(box->transform()->localPosition.x, 100.0f, 1e-3f);
}
