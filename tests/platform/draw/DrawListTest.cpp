// The frame's picture as data: what is drawn, in which batch, where and in what colour,
// and that a steady scene is walked without remaking its lists.
#include <gtest/gtest.h>

#include "platform/draw/DrawList.h"
#include "platform/draw/GlyphAtlas.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"

namespace {

using Shape = MeshRenderer::Shape;

// Each test builds a small scene, runs DrawList::Build on it and reads the result as plain arrays,
// so nothing here needs a window or a graphics device. Shapes arrive as instances in one array per
// batch, the HUD and world text as lists of vertices. The fixture keeps one scene, camera and list
// for a whole test, so a second Build shows what the list keeps between frames, while cases that
// must not see each other make a local Scene and DrawList. The HUD tests also run UILayout before
// Build, and the text tests skip when no system font is found.
class DrawListScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(540, 960);
        SceneObject* eye = scene.CreateObject("Camera");
        eye->transform().localPosition = {0.0f, 10.0f, -20.0f};
        camera = eye->AddBehaviour<Camera>();
    }
    // Screen and Layers are static state shared by every test in the process. Without the resets,
    // a resolution or a layer defined by one test would still be there in the next.
    void TearDown() override {
        Screen::Reset();
        Layers::Reset();
    }

    // Inside the class this method hides the alias of the same name, so the parameter type has to
    // be written ::Shape. The position is local to the parent, and the returned renderer lets a
    // test change its colour, layer or name before Build.
    MeshRenderer* Shape(::Shape shape, glm::vec3 at = glm::vec3(0.0f),
                        Transform* parent = nullptr) {
        SceneObject* object = scene.CreateObject("Shape", parent);
        object->transform().localPosition = at;
        auto* r = object->AddBehaviour<MeshRenderer>();
        r->shape = shape;
        return r;
    }
    // Passes no font, so a test that expects glyphs has to call list.Build itself with a loaded
    // GlyphAtlas.
    void Build() { list.Build(scene, camera, nullptr, 0.0f); }
    // Uses the shape's own value as the batch index, which is right for the Lit surface alone
    // because those batches come first. A shape drawn as water or as a glow is therefore not
    // counted here and must be looked up through BatchIndex.
    std::size_t Count(::Shape shape) const {
        return list.instances[static_cast<std::size_t>(shape)].size();
    }

    Scene scene{"draw"};
    Camera* camera = nullptr;
    DrawList list;
};

TEST_F(DrawListScene, ShapesAreBatchedByMeshAndOnlyLiveOnesDrawn) {
    Shape(Shape::Box);
    Shape(Shape::Box);
    Shape(Shape::Sphere);
    Shape(Shape::Cone);
    // From here on come the three ways to be left out: the object itself is inactive, only its
    // renderer is disabled, or, as with the capsule, an ancestor is inactive while the object
    // itself was never switched off.
    Shape(Shape::Box)->sceneObject()->SetActive(false);
    Shape(Shape::Sphere)->SetEnabled(false);
    SceneObject* hidden = scene.CreateObject("Hidden");
    Shape(Shape::Capsule, glm::vec3(0.0f), &hidden->transform());
    hidden->SetActive(false);
    Build();
    EXPECT_EQ(Count(Shape::Box), 2u);
    EXPECT_EQ(Count(Shape::Sphere), 1u);
    EXPECT_EQ(Count(Shape::Cone), 1u);
    EXPECT_EQ(Count(Shape::Capsule), 0u);
    // Four live shapes make three draws, as the two boxes share a batch and a batch without
    // instances costs nothing.
    EXPECT_EQ(list.DrawCalls(), 3);  // boxes, spheres, cones; no UI, no shadows
}

TEST_F(DrawListScene, AnInstancePlacesTheUnitMeshWhereTheShapeIs) {
    // The expected point is position + offset + corner * scale. For the box that is (1, 2, 3) +
    // (0, 1, 0) + (0.5 * 2, 0.5 * 4, 0.5 * 6) = (2, 5, 6). The capsule's unit mesh reaches from -1
    // to 1 in y, so its height of 4 is a scale of 2, and its top lands at 3 + 2 = 5.
    struct Case {
        ::Shape shape;
        glm::vec3 unitCorner;  // a point of the unit mesh
        glm::vec3 expected;    // where it lands
    };
    // At (1, 2, 3), size (2, 4, 6), offset (0, 1, 0), turned by nothing.
    const Case cases[] = {
        {Shape::Box, {0.5f, 0.5f, 0.5f}, {2.0f, 5.0f, 6.0f}},
        {Shape::Capsule, {0.0f, 1.0f, 0.0f}, {1.0f, 3.0f + 2.0f, 3.0f}},  // two units tall
        {Shape::Plane, {0.5f, 0.0f, -0.5f}, {2.0f, 3.0f, 0.0f}},          // flat, y unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        Scene local{"one"};
        SceneObject* object = local.CreateObject("S");
        object->transform().localPosition = {1.0f, 2.0f, 3.0f};
        auto* r = object->AddBehaviour<MeshRenderer>();
        r->shape = c.shape;
        r->size = {2.0f, 4.0f, 6.0f};
        r->offset = {0.0f, 1.0f, 0.0f};
        DrawList one;
        // The camera belongs to the fixture's scene, not to the local one: Build takes the
        // viewpoint apart from the scene it walks. A fresh scene and list for each case make
        // batch[0] that case's shape.
        one.Build(local, camera, nullptr, 0.0f);
        const auto& batch = one.instances[static_cast<std::size_t>(c.shape)];
        ASSERT_EQ(batch.size(), 1u);
        const glm::vec3 world = glm::vec3(batch[0].model * glm::vec4(c.unitCorner, 1.0f));
        EXPECT_NEAR(world.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(world.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(world.z, c.expected.z, 1e-4f);
    }
}

TEST_F(DrawListScene, PropertyBlocksColourShapes) {
    MeshRenderer* tinted = Shape(Shape::Box);
    tinted->color = {1.0f, 0.0f, 0.0f, 1.0f};
    // The block's _Color wins over the renderer's own red. The emission's three colour channels
    // are copied, but its fourth carries the surface number, so the alpha of 1 given here is not
    // what comes out.
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    block.SetColor("_EmissionColor", {0.5f, 0.4f, 0.0f, 1.0f});
    tinted->SetPropertyBlock(block);
    MeshRenderer* done = Shape(Shape::Cylinder);  // an effect that has played out
    MaterialPropertyBlock finished;
    // A time of 1 takes the shape out of the picture altogether, though its renderer is still
    // enabled and its object active.
    finished.SetFloat("_AnimateTime", 1.0f);
    done->SetPropertyBlock(finished);
    MeshRenderer* glow = Shape(Shape::Sphere);
    // The alpha of 0.6 is what moves this sphere from the Lit batch to the Glow one; nothing else
    // marks it as see-through.
    glow->color = {1.0f, 0.9f, 0.3f, 0.6f};
    Build();
    ASSERT_EQ(Count(Shape::Box), 1u);
    const DrawList::Instance& box = list.instances[0][0];
    EXPECT_EQ(box.color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(glm::vec3(box.emission), glm::vec3(0.5f, 0.4f, 0.0f));
    EXPECT_EQ(box.emission.w, static_cast<float>(DrawList::Surface::Lit));
    EXPECT_EQ(Count(Shape::Cylinder), 0u);
    EXPECT_EQ(Count(Shape::Sphere), 0u);  // see-through: not with the opaque spheres
    const auto& glows = list.instances[DrawList::BatchIndex(1, DrawList::Surface::Glow)];
    ASSERT_EQ(glows.size(), 1u);  // drawn blended, after every opaque batch
    EXPECT_EQ(glows[0].emission.w, static_cast<float>(DrawList::Surface::Glow));
}

// Walks the mesh and surface pairs in drawing order and asks for rising indices with no slot left
// over, so the k-th pair must have index k. With n shapes, Lit takes 0 to n - 1, Water n to 2n -
// 1, the one shadow disc 2n, and Glow 2n + 1 to 3n. Adding a surface or a shape must keep this
// order, since blending depends on it and Count relies on Lit coming first.
TEST(DrawListBatches, EachMeshAndSurfaceHasItsOwnBatchInDrawingOrder) {
    using S = DrawList::Surface;
    bool taken[DrawList::BatchCount] = {};
    int last = -1;
    for (S surface : {S::Lit, S::Water, S::Shadow, S::Glow}) {
        const int meshes = surface == S::Shadow ? 1 : ShapeMesh::ShapeCount;
        for (int m = 0; m < meshes; ++m) {
            const int mesh = surface == S::Shadow ? ShapeMesh::ShadowDisc : m;
            const int batch = DrawList::BatchIndex(mesh, surface);
            SCOPED_TRACE(batch);
            // These two stop the test rather than just report, because batch indexes the taken
            // array right below and a value out of range would write outside it.
            ASSERT_GE(batch, 0);
            ASSERT_LT(batch, DrawList::BatchCount);
            EXPECT_FALSE(taken[batch]);
            taken[batch] = true;
            EXPECT_GT(batch, last);  // opaque, water, shadows, glows
            last = batch;
            EXPECT_EQ(DrawList::BatchMesh(batch), mesh);
            EXPECT_EQ(DrawList::BatchSurface(batch), surface);
        }
    }
    for (bool t : taken) EXPECT_TRUE(t);
}

TEST_F(DrawListScene, WaterAndShadowsAreMarked) {
    // The object's name is what makes this plane water here; its layer is left as it was.
    Shape(Shape::Plane)->sceneObject()->name = "Water";
    MeshRenderer* under = Shape(Shape::Sphere);  // a fish's dark shape under the surface
    under->sceneObject()->layer = Layers::NameToLayer("Water");
    under->color = {0.0f, 0.1f, 0.2f, 0.45f};
    const int character = Layers::Define("Character");
    // The fisherman has no renderer or collider of his own: being on the Character layer is enough
    // to cast a shadow. His body is on that layer too, but under a parent that already casts, so
    // one disc is expected and not two.
    SceneObject* fisherman = scene.CreateObject("Fisherman");
    fisherman->layer = character;
    fisherman->transform().localPosition = {3.0f, 1.0f, 4.0f};
    SceneObject* body =
        Shape(Shape::Capsule, {0.0f, 0.6f, 0.0f}, &fisherman->transform())->sceneObject();
    body->layer = character;  // part of him: no second shadow
    Build();
    using S = DrawList::Surface;
    const auto& water = list.instances[DrawList::BatchIndex(4, S::Water)];
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water[0].emission.w, static_cast<float>(S::Water));
    EXPECT_EQ(Count(Shape::Plane), 0u);
    // See-through on the water layer: blended over the surface, not drawn as water.
    EXPECT_TRUE(list.instances[DrawList::BatchIndex(1, S::Water)].empty());
    EXPECT_EQ(list.instances[DrawList::BatchIndex(1, S::Glow)].size(), 1u);
    const auto& shadows = list.instances[DrawList::BatchIndex(ShapeMesh::ShadowDisc, S::Shadow)];
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0].emission.w, static_cast<float>(DrawList::Surface::Shadow));
    const glm::vec3 centre(shadows[0].model[3]);
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 4.0f, 1e-4f);
    // The scene has no collider, so the disc falls to the water at height 0. The tolerance leaves
    // room for a disc lying slightly off the surface.
    EXPECT_NEAR(centre.y, 0.0f, 0.05f);  // nothing under him but the water

    fisherman->SetActive(false);
    Build();
    EXPECT_TRUE(list.instances[DrawList::BatchIndex(ShapeMesh::ShadowDisc, S::Shadow)].empty());
}

// A shadow lies on what is under its caster, a deck (its collider) or else the water, and
// pales as the caster rises: a fisherman standing, held up, over the water; a fish in
// flight over the deck.
TEST_F(DrawListScene, AShadowLiesOnWhatIsBelowItsCaster) {
    SceneObject* water = Shape(Shape::Plane, {0.0f, -0.05f, 0.0f})->sceneObject();
    water->name = "Water";
    SceneObject* deck = scene.CreateObject("Deck");
    // The deck has a collider and no mesh, as shadows find their floor through colliders. It
    // covers -2 to 2 in x and z, so the casters at x 6 and at z 8 miss it and fall through to the
    // water.
    auto* top = deck->AddBehaviour<BoxCollider>();
    top->center = {0.0f, 0.5f, 0.0f};
    top->size = {4.0f, 1.0f, 4.0f};  // its top at y 1
    const int character = Layers::Define("Character");
    const int fish = Layers::Define("Fish");
    struct Case {
        const char* what;
        int layer;
        glm::vec3 at;
        float floor;
        bool full;  // as dark as a standing fisherman's
    };
    // The floor is the height the disc must lie at, not the caster's. At (1, 3, 0) the caster is
    // above the deck, so the disc lies at 1, two units below him, and is paler. At (6, 2, 0) he is
    // beyond the deck's edge, and it lies on the water at -0.05.
    const Case cases[] = {
        {"standing on the deck", character, {0.0f, 1.0f, 0.0f}, 1.0f, true},
        {"held over the deck", character, {1.0f, 3.0f, 0.0f}, 1.0f, false},
        {"held over the water", character, {6.0f, 2.0f, 0.0f}, -0.05f, false},
        {"a fish flying over the deck", fish, {-1.0f, 2.5f, 1.0f}, 1.0f, false},
        {"a fish over the water", fish, {0.0f, 0.3f, 8.0f}, -0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* caster = scene.CreateObject("Caster");
        caster->layer = c.layer;
        caster->transform().localPosition = c.at;
        auto* body = caster->AddBehaviour<SphereCollider>();  // his own: never his floor
        body->radius = 0.4f;
        Build();
        const auto& shadows =
            list.instances[DrawList::BatchIndex(ShapeMesh::ShadowDisc, DrawList::Surface::Shadow)];
        ASSERT_EQ(shadows.size(), 1u);
        const glm::vec3 centre(shadows[0].model[3]);
        EXPECT_NEAR(centre.x, c.at.x, 1e-4f);
        EXPECT_NEAR(centre.z, c.at.z, 1e-4f);
        EXPECT_NEAR(centre.y, c.floor, 0.03f);
        // Full strength is an alpha of 0.45, reached when the caster stands right on his floor.
        // The lowest of the others is the fish at 0.3, only 0.35 above the water, and even its
        // shadow must already be below 0.4.
        if (c.full)
            EXPECT_NEAR(shadows[0].color.w, 0.45f, 1e-3f);
        else
            EXPECT_LT(shadows[0].color.w, 0.4f);
        // Casters are switched off, not removed, and the scene is shared by all cases. Without
        // this the next case would find two shadows and fail its size check.
        caster->SetActive(false);
    }
    // A fish under the water (waiting in a net) casts none on the surface.
    SceneObject* under = scene.CreateObject("Under");
    // At y -1 the fish is below the water plane at -0.05, so there is no floor beneath it to take
    // a shadow.
    under->layer = fish;
    under->transform().localPosition = {0.0f, -1.0f, 8.0f};
    Build();
    EXPECT_TRUE(
        list.instances[DrawList::BatchIndex(ShapeMesh::ShadowDisc, DrawList::Surface::Shadow)]
            .empty());
}

// Rebuilds counts how often the lists were made anew, not how often Build ran. The first Build
// makes them, the second finds the same scene and leaves the count at 1, and each later addition
// raises it by one.
TEST_F(DrawListScene, ASteadySceneKeepsItsListsAndANewObjectIsSeen) {
    Shape(Shape::Box);
    Build();
    Build();
    EXPECT_EQ(list.Rebuilds(), 1);
    Shape(Shape::Box);
    Build();
    EXPECT_EQ(list.Rebuilds(), 2);
    EXPECT_EQ(Count(Shape::Box), 2u);
    // A behaviour added to an object already there counts too.
    scene.Objects().front()->AddBehaviour<MeshRenderer>();
    Build();
    EXPECT_EQ(list.Rebuilds(), 3);
    // The added renderer keeps its default fields, and those draw as an opaque box, which makes it
    // the third.
    EXPECT_EQ(Count(Shape::Box), 3u);
}

// A price in the world reads left to right across the screen from whatever side the
// camera sees it, even on a stage turned a quarter or half round, and keeps its scale.
TEST_F(DrawListScene, WorldTextReadsAcrossTheScreenWhateverItsObjectsTurn) {
    GlyphAtlas font;
    std::string error;
    const std::string path = GlyphAtlas::FindSystemFont();
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    ASSERT_TRUE(font.Load(path, error)) << error;
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        Scene local{"text"};
        SceneObject* eye = local.CreateObject("Camera");
        eye->transform().localPosition = {0.0f, 48.0f, -53.0f};  // looking down at the island
        eye->transform().localRotation = Quaternion::Euler(40.0f, 0.0f, 0.0f);
        auto* lens = eye->AddBehaviour<Camera>();
        SceneObject* stage = local.CreateObject("Stage");
        stage->transform().localRotation = Quaternion::Euler(0.0f, yaw, 0.0f);
        // The price hangs under the stage and so inherits its yaw. At 180 degrees its own axes
        // point the other way across the screen, and text laid out along them would come out
        // mirrored.
        SceneObject* price = local.CreateObject("Price", &stage->transform());
        price->transform().localPosition = {0.0f, 1.0f, 4.0f};
        price->transform().localRotation = Quaternion::Euler(40.0f, 0.0f, 0.0f);
        price->transform().localScale = glm::vec3(2.0f);
        auto* text = price->AddBehaviour<WorldText>();
        text->text = "$ 1500";
        text->fontSize = 0.5f;
        DrawList one;
        one.Build(local, lens, &font, 0.0f);
        ASSERT_FALSE(one.worldText.empty());
        const glm::mat4 toScreen = one.projection * one.view;
        glm::vec2 lo(1e9f), hi(-1e9f);
        glm::vec3 worldLo(1e9f), worldHi(-1e9f);
        float firstX = 0.0f, lastX = 0.0f;
        for (std::size_t i = 0; i < one.worldText.size(); ++i) {
            const glm::vec3 w = one.worldText[i].position;
            const glm::vec4 clip = toScreen * glm::vec4(w, 1.0f);
            // Dividing by w gives -1 to 1, and multiplying by half the screen turns that into
            // pixels from its centre, so ndc holds pixels here. The width and height below can
            // only be compared in pixels: on a 540 by 960 screen one unit is 270 across but 480
            // upwards.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w * glm::vec2(one.screen) * 0.5f;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
            worldLo = glm::min(worldLo, w);
            worldHi = glm::max(worldHi, w);
            // Vertices come in reading order, so the first belongs to the dollar sign and the last
            // to the final zero. Mirrored text would have the same extent, and only this pair
            // tells the two apart.
            if (i == 0) firstX = ndc.x;
            lastX = ndc.x;
        }
        EXPECT_GT(hi.x - lo.x, (hi.y - lo.y) * 2.5f);  // a line of text, not a column
        EXPECT_LT(firstX, lastX);                      // and not mirrored
        // Six characters of half a unit at twice the scale: some three units wide.
        EXPECT_GT(glm::length(worldHi - worldLo), 2.0f);
        EXPECT_LT(glm::length(worldHi - worldLo), 5.0f);
    }
}

// A price whose lock is on the screen near a side edge slides inside it to be read whole;
// one in the middle stays where it is, and one whose lock is off the screen stays off.
TEST_F(DrawListScene, WorldTextNearASideEdgeSlidesOntoTheScreen) {
    GlyphAtlas font;
    std::string error;
    const std::string path = GlyphAtlas::FindSystemFont();
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    ASSERT_TRUE(font.Load(path, error)) << error;
    // The bounds are limits the line must stay within, not its exact ends. At x 6 the price sits
    // at about 6 / 6.5 = 0.92, so a centred line wider than 0.3 would pass the edge at 1 unless it
    // slid inwards. At x 9 it sits at about 1.4, off the screen, and must not be pulled in.
    struct Case {
        const char* what;
        float x;       // world x of the price, 20 units in front of the camera
        float lo, hi;  // where its line should span, in NDC
    };
    // 60 degrees high on a 9:16 screen: x = +-6.5 is about the side edges at 20 units.
    const Case cases[] = {
        {"in the middle", 0.0f, -0.5f, 0.5f},
        {"over the right edge", 6.0f, 0.0f, 1.0f},
        {"over the left edge", -6.0f, -1.0f, 0.0f},
        {"off the screen", 9.0f, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene local{"text"};
        auto* lens = local.CreateObject("Camera")->AddBehaviour<Camera>();
        SceneObject* price = local.CreateObject("Price");
        price->transform().localPosition = {c.x, 0.0f, 20.0f};
        auto* text = price->AddBehaviour<WorldText>();
        text->text = "$ 10.0K";
        text->fontSize = 1.0f;
        DrawList one;
        one.Build(local, lens, &font, 0.0f);
        ASSERT_FALSE(one.worldText.empty());
        const glm::mat4 toClip = one.projection * one.view;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : one.worldText) {
            const glm::vec4 clip = toClip * glm::vec4(v.position, 1.0f);
            lo = std::min(lo, clip.x / clip.w);
            hi = std::max(hi, clip.x / clip.w);
        }
        EXPECT_GE(lo, c.lo - 1e-3f);
        EXPECT_LE(hi, c.hi + 1e-3f);
        // Holds in every case, so the line has to be moved as a whole; shrinking it to fit the
        // edge would also meet the two bounds above.
        EXPECT_GT(hi - lo, 0.3f);  // the whole line, not squeezed
    }
}

// A null camera is accepted input: the box is skipped, and as the scene has no canvas either,
// nothing is left to draw.
TEST_F(DrawListScene, WithoutACameraOnlyTheUiIsDrawn) {
    Shape(Shape::Box);
    list.Build(scene, nullptr, nullptr, 0.0f);
    EXPECT_EQ(list.DrawCalls(), 0);
}

// The HUD: panels in drawing order, faded by groups, buttons with their looks.
class DrawListUi : public DrawListScene {
protected:
    Canvas* AddCanvas(int order) {
        SceneObject* root = scene.CreateObject("Canvas");
        auto* canvas = root->AddBehaviour<Canvas>();
        canvas->sortingOrder = order;
        root->AddBehaviour<RectTransform>();
        return canvas;
    }
    // The size is in canvas units, which become pixels only through the canvas's scale. The
    // rectangle is not placed until Layout runs.
    UIImage* Image(Transform* parent, glm::vec4 color, glm::vec2 size = {100.0f, 50.0f}) {
        SceneObject* object = scene.CreateObject("Image", parent);
        auto* rect = object->AddBehaviour<RectTransform>();
        rect->sizeDelta = size;
        auto* image = object->AddBehaviour<UIImage>();
        image->color = color;
        return image;
    }
    // The order matters: UILayout works out the screen rectangles and Build makes quads from them,
    // so a changed size, alpha or parent shows up after both have run.
    void Layout() {
        UILayout::Run(scene);
        Build();
    }
    // The colour of the n-th quad (six vertices each).
    glm::vec4 QuadColor(std::size_t n) const { return list.ui.at(n * 6).color; }
};

TEST_F(DrawListUi, CanvasesDrawInSortingOrderAndChildrenOverParents) {
    // The canvas that must end up on top is created first, so drawing in order of creation would
    // fail. Expected are the green panel, its blue child, then the red image of the canvas with
    // order 5.
    Canvas* top = AddCanvas(5);
    Canvas* bottom = AddCanvas(0);
    Image(top->transform(), {1, 0, 0, 1});
    UIImage* panel = Image(bottom->transform(), {0, 1, 0, 1});
    Image(panel->transform(), {0, 0, 1, 1});
    Layout();
    ASSERT_EQ(list.ui.size(), 18u);
    EXPECT_EQ(QuadColor(0), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(QuadColor(1), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(QuadColor(2), glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawListUi, QuadsCoverTheLaidOutRectangleInPixels) {
    Canvas* canvas = AddCanvas(0);
    canvas->referenceResolution = {1080.0f, 1920.0f};  // the screen is half that
    // 540 / 1080 and 960 / 1920 are both 0.5, so the scale is the same whichever side the canvas
    // goes by, and 200 by 100 units become 100 by 50 pixels.
    UIImage* image = Image(canvas->transform(), {1, 1, 1, 1}, {200.0f, 100.0f});
    Layout();
    ASSERT_EQ(list.ui.size(), 6u);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : list.ui) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    const Rect expected = image->sceneObject()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(lo.x, expected.x, 1e-3f);
    EXPECT_NEAR(hi.y, expected.y + expected.height, 1e-3f);
    EXPECT_NEAR(hi.x - lo.x, 100.0f, 1e-3f);  // 200 canvas units at scale 0.5
}

TEST_F(DrawListUi, GroupsFadeAndHideWhatIsBelowThem) {
    Canvas* canvas = AddCanvas(0);
    auto* group = canvas->sceneObject()->AddBehaviour<CanvasGroup>();
    group->alpha = 0.5f;
    UIImage* panel = Image(canvas->transform(), {1, 1, 1, 0.8f});
    // Groups multiply down the tree, and a group also fades the image on its own object. The panel
    // gets 0.8 * 0.5 * 0.5 = 0.2 and its child 1 * 0.5 * 0.5 = 0.25. The inactive image adds no
    // quad, which leaves 12 vertices.
    auto* inner = panel->sceneObject()->AddBehaviour<CanvasGroup>();
    inner->alpha = 0.5f;
    Image(panel->transform(), {1, 1, 1, 1});
    UIImage* hidden = Image(canvas->transform(), {1, 1, 1, 1});
    hidden->sceneObject()->SetActive(false);
    Layout();
    ASSERT_EQ(list.ui.size(), 12u);
    EXPECT_NEAR(QuadColor(0).w, 0.8f * 0.25f, 1e-5f);
    EXPECT_NEAR(QuadColor(1).w, 0.25f, 1e-5f);

    group->alpha = 0.0f;  // the fade fully in: nothing of it is drawn
    Layout();
    EXPECT_TRUE(list.ui.empty());
}

TEST_F(DrawListUi, AButtonThatCannotBeUsedIsGreyAndAHeldOneDarker) {
    Canvas* canvas = AddCanvas(0);
    const glm::vec4 orange{1.0f, 0.5f, 0.1f, 1.0f};
    UIImage* locked = Image(canvas->transform(), orange);
    locked->sceneObject()->AddBehaviour<UIButton>()->interactable = false;
    UIImage* lockedByGroup = Image(canvas->transform(), orange);
    lockedByGroup->sceneObject()->AddBehaviour<UIButton>();
    // The second way to lock a button: its own flag stays on, but a group on the same object turns
    // it off, and it must look just like the first.
    lockedByGroup->sceneObject()->AddBehaviour<CanvasGroup>()->interactable = false;
    UIImage* held = Image(canvas->transform(), orange);
    // Pressed and never released, so the button is still held when the picture is built.
    held->sceneObject()->AddBehaviour<UIButton>()->Press();
    UIImage* plain = Image(canvas->transform(), orange);
    plain->sceneObject()->AddBehaviour<UIButton>();
    Layout();
    ASSERT_EQ(list.ui.size(), 24u);
    for (std::size_t n : {0u, 1u}) {
        const glm::vec4 c = QuadColor(n);
        EXPECT_FLOAT_EQ(c.x, c.y);  // no colour left
        EXPECT_FLOAT_EQ(c.y, c.z);
    }
    EXPECT_LT(QuadColor(2).x, orange.x);
    EXPECT_GT(QuadColor(2).x, QuadColor(2).z);  // still orange
    // Compared exactly, as a usable button at rest must leave its image's colour untouched.
    EXPECT_EQ(QuadColor(3), orange);
}

TEST_F(DrawListUi, TextBecomesGlyphsInsideItsBox) {
    GlyphAtlas font;
    std::string error;
    const std::string path = GlyphAtlas::FindSystemFont();
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    ASSERT_TRUE(font.Load(path, error)) << error;
    Canvas* canvas = AddCanvas(0);
    SceneObject* object = scene.CreateObject("Money", canvas->transform());
    auto* rect = object->AddBehaviour<RectTransform>();
    // The box is much wider than the text, so the three alignments give clearly different places.
    rect->sizeDelta = {400.0f, 100.0f};
    auto* text = object->AddBehaviour<UIText>();
    text->text = "250 $";
    text->fontSize = 40.0f;
    text->color = {1.0f, 1.0f, 0.0f, 1.0f};
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
    };
    for (Case c : {Case{TextAnchor::MiddleLeft, 0}, Case{TextAnchor::MiddleCenter, 1},
                   Case{TextAnchor::LowerRight, 2}}) {
        SCOPED_TRACE(c.column);
        text->alignment = c.anchor;
        UILayout::Run(scene);
        // Built directly because Layout passes no font. The list is refilled on each pass, so the
        // count stays at 24 vertices and does not grow with the three cases.
        list.Build(scene, camera, &font, 0.0f);
        ASSERT_EQ(list.ui.size(), 4u * 6u);  // the space has no glyph
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : list.ui) {
            EXPECT_EQ(v.style.x, static_cast<float>(DrawList::Fill::Glyph));
            EXPECT_EQ(v.color, text->color);
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
        }
        const Rect box = rect->ScreenRect();
        EXPECT_GE(lo.x, box.x - 4.0f);
        EXPECT_LE(hi.x, box.x + box.width + 4.0f);
        EXPECT_GE(lo.y, box.y - 12.0f);
        EXPECT_LE(hi.y, box.y + box.height);
        // How far the text's middle lies from the box's middle, in pixels; negative when it lies
        // to the left.
        const float middle = (lo.x + hi.x) * 0.5f - (box.x + box.width * 0.5f);
        if (c.column == 0) {
            EXPECT_LT(lo.x - box.x, 6.0f);
        }
        if (c.column == 1) {
            EXPECT_NEAR(middle, 0.0f, 4.0f);
        }
        if (c.column == 2) {
            EXPECT_LT(box.x + box.width - hi.x, 6.0f);
        }
        EXPECT_GT(hi.y - lo.y, 20.0f);  // about the size asked for
        EXPECT_LT(hi.y - lo.y, 50.0f);
    }
}

}  // namespace
