// The platform's reflected types load from content, survive Instantiate, and the engine
// facilities run in their phases.
#include "platform/PlatformTypes.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/content/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"

namespace {
// Checks the platform's content types from registration to a running frame. Templates are loaded
// from a fixture directory and their fields compared with known values; the HUD is also
// instantiated into a scene and laid out at a chosen screen size. The last test needs no content:
// it installs the facilities on an engine, builds a scene through the engine's factory and ticks
// once. Types have to be registered before a template is loaded, and screen, time and asset
// database are global state, which the tests reset around their work.
class PlatformContent : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        RegisterPlatformTypes();
        AssetDatabase::SetContentRoot(ANGLERS_FIXTURES_DIR "/facilities");
    }
    // The fixture's content root and a changed resolution would otherwise carry over into the next
    // test of the same process.
    void TearDown() override {
        AssetDatabase::Reset();
        Screen::Reset();
    }
};
}  // namespace

TEST(PlatformTypes, EveryFacilityIsRegisteredUnderItsClassName) {
    RegisterPlatformTypes();
    RegisterPlatformTypes();  // harmless twice
    for (const char* name :
         {"Animator", "AnimatorController", "MeshRenderer", "BoxCollider", "SphereCollider",
          "CapsuleCollider", "Rigidbody", "Camera", "RopeCursor", "Canvas", "RectTransform",
          "CanvasGroup", "UIText", "UIImage", "UIButton", "WorldText", "Sprite", "AudioClip",
          "AudioSource"}) {
        const RegisteredType* type = TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        // Compares the name back as well, so an entry filed under another type's name does not
        // pass.
        EXPECT_EQ(type->name, name);
    }
    // One of each family: a sprite is an asset that objects share, a button is a behaviour that
    // sits on an object.
    EXPECT_TRUE(TypeRegistry::Find("Sprite")->IsDataAsset());
    EXPECT_TRUE(TypeRegistry::Find("UIButton")->IsBehaviour());
}

// Reads the template itself without instantiating it, so the values are those that loading put
// there.
TEST_F(PlatformContent, WorldTemplateLoadsEveryField) {
    SceneObject* root = AssetDatabase::LoadTemplate("templates/Fisherman");
    ASSERT_NE(root, nullptr) << AssetDatabase::Report().ToString();
    // The pointer alone does not show whether a field was skipped on the way, so the report has to
    // be empty too.
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();

    auto* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_EQ(animator->controller->states.size(), 3u);
    // at() throws when the transition or condition is missing, which fails the test where an
    // unchecked index would read past the end.
    EXPECT_EQ(animator->controller->transitions.at(0).conditions.at(0).parameter, "Grounding");
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    EXPECT_FLOAT_EQ(root->GetComponent<CapsuleCollider>()->radius, 0.4f);
    EXPECT_TRUE(root->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(root->GetComponent<MeshRenderer>()->shape, MeshRenderer::Shape::Capsule);
    // Hook carries two colliders, so each lookup has to pick by type. The box is switched off and
    // is still found: GetComponent does not pass over disabled components.
    SceneObject* hook = root->transform().Find("Hook")->sceneObject();
    EXPECT_TRUE(hook->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_FALSE(hook->GetComponent<BoxCollider>()->enabled);
    EXPECT_FLOAT_EQ(
        root->transform().Find("RopeA")->sceneObject()->GetComponent<RopeCursor>()->currentLength,
        26.0f);
    auto* price = root->transform().Find("Price")->sceneObject()->GetComponent<WorldText>();
    EXPECT_EQ(price->text, "$ 100");
    EXPECT_EQ(price->alignment, TextAnchor::MiddleCenter);
}

// Goes on from the template to a copy in a scene, because the layout pass works on a scene.
TEST_F(PlatformContent, HudTemplateLaysOutWhenInstantiated) {
    SceneObject* hudTemplate = AssetDatabase::LoadTemplate("templates/Hud");
    ASSERT_NE(hudTemplate, nullptr) << AssetDatabase::Report().ToString();
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();

    Scene scene("game");
    SceneObject* hud = Instantiate(*hudTemplate, scene);
    ASSERT_NE(hud, nullptr);
    SceneObject* buy = hud->transform().Find("Buy")->sceneObject();
    auto* image = buy->GetComponent<UIImage>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "coin");
    EXPECT_EQ(image->sprite,
              hudTemplate->transform().Find("Buy")->sceneObject()->GetComponent<UIImage>()->sprite)
        << "assets are shared, not copied";
    EXPECT_FALSE(buy->GetComponent<UIButton>()->interactable);
    EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder, 2);

    Screen::SetResolution(540, 960);  // half the reference size: everything halves
    // Comes after the change of resolution and before the rectangles are read, since it is this
    // pass that fits them to the screen.
    UILayout::Run(scene);
    Rect r = buy->GetComponent<RectTransform>()->ScreenRect();
    // In reference units the button is 300 wide with a margin of 20; halved, that is 150 and 10.
    // Its right edge lies 10 in from 540, so x is 540 - 10 - 150 = 380.
    EXPECT_NEAR(r.x, 540 - 10 - 150, 1e-3f);
    EXPECT_NEAR(r.y, 10, 1e-3f);
    EXPECT_NEAR(r.width, 150, 1e-3f);
    auto* label = buy->transform().Find("Price")->sceneObject()->GetComponent<UIText>();
    EXPECT_EQ(label->text, "$ 10");
    EXPECT_FLOAT_EQ(label->EffectiveColor().w, 0.5f);
    // The label is as wide as its button, so its width halves to 150 with it.
    EXPECT_NEAR(label->sceneObject()->GetComponent<RectTransform>()->ScreenRect().width, 150,
                1e-3f);
}

TEST(EngineFacilities, PhasesAnimateFallAndLayOut) {
    Time::Reset();
    Screen::Reset();
    Engine engine;
    InstallEngineFacilities(engine);
    // These three are null until LoadSceneNow runs the factory, which captures them by reference
    // and fills them in. The scene owns what they point at.
    Animator* animator = nullptr;
    Rigidbody* body = nullptr;
    RectTransform* widget = nullptr;
    engine.SetSceneFactory([&](Engine& e, const std::string& name) {
        auto scene = std::make_unique<Scene>(name, &e);
        animator = scene->CreateObject("Fish")->AddBehaviour<Animator>();
        // No controller is set here, and the state's progress then runs at one per second: the
        // tick of 0.5 gives a normalized time of 0.5.
        animator->Play(Animator::StringToHash("Swim"));
        body = animator->sceneObject()->AddBehaviour<Rigidbody>();
        SceneObject* canvas = scene->CreateObject("Canvas");
        canvas->AddBehaviour<Canvas>();
        widget = scene->CreateObject("Widget", &canvas->transform())->AddBehaviour<RectTransform>();
        widget->anchoredPosition = {100, 0};
        return scene;
    });
    ASSERT_TRUE(engine.LoadSceneNow("s"));
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    // Only the sign is checked: the body has begun to fall, at a speed this test leaves open.
    EXPECT_LT(body->velocity.y, 0.0f);
    // The middle of a 1080-wide screen is 540, and the anchored offset adds 100. The position is
    // read from the transform, so layout has to have written its result there.
    EXPECT_NEAR(widget->transform()->Position().x, 640.0f, 1e-3f);
    Time::Reset();
}
