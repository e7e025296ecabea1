// PlatformTypes: the one list of the platform's reflected types and phase hooks.
#include "platform/PlatformTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/BakedAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"

// The string is the name content refers to, and the template argument is the class it stands for.
// The compiler does not check that the two agree: renaming a class leaves its string behind, and
// changing a string breaks content that still uses the old name. A new platform type needs both
// its include above and a line here.
void RegisterPlatformTypes() {
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<AnimatorController>("AnimatorController");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<RopeCursor>("RopeCursor");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<UIText>("UIText");
    TypeRegistry::Register<UIImage>("UIImage");
    TypeRegistry::Register<UIButton>("UIButton");
    TypeRegistry::Register<WorldText>("WorldText");
    TypeRegistry::Register<Sprite>("Sprite");
    TypeRegistry::Register<AudioClip>("AudioClip");
    TypeRegistry::Register<AudioSource>("AudioSource");
    TypeRegistry::Register<BakedAnimation>("BakedAnimation");
    TypeRegistry::Register<AnimatedMeshRenderer>("AnimatedMeshRenderer");
}

// The lambdas capture nothing and get the scene and the time step at each call, so the installed
// phases hold no pointer that could outlive a scene.
void InstallEngineFacilities(Engine& engine) {
    engine.AddPhase(EnginePhase::Animation,
                    [](Scene& scene, float dt) { Animator::UpdateAll(scene, dt); });
    // The step is handed on exactly as the engine gives it; this layer neither splits nor clamps
    // it.
    engine.AddPhase(EnginePhase::Physics, [](Scene& scene, float dt) { Physics::Step(scene, dt); });
    // Layout takes no time step; the unnamed float is there only to fit the callback signature the
    // phases share.
    engine.AddPhase(EnginePhase::UILayout, [](Scene& scene, float) { UILayout::Run(scene); });
}
