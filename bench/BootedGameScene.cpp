// BootedGameScene: the process-wide state reset, the boot and the teardown.
#include "BootedGameScene.h"

#include "framework/ECSDefinition.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace bench {

namespace {
constexpr float Frame = 1.0f / 60.0f;
// At 1/60 s a frame, 600 frames make the ten seconds of game time after which a boot counts as
// failed.
constexpr int MostBootFrames = 600;
}  // namespace

// Process-wide state is set up before the scene loads, because the load and the first ticks run on
// it. Each failure ends with `main` null, which is what Booted() tests; a caller has to check that
// before System(), which dereferences `main`.
BootedGameScene::BootedGameScene() {
    // Other benchmarks leave their own entity types behind.
    Corvel::ECSDefinitionReset::Run();
    RegisterAllTypes();
    Singleton::Reset();
    AssetDatabase::SetContentRoot(ANGLERS_CONTENT_DIR);
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
    Time::Reset();
    Random::InitState(1);
    InstallEngineFacilities(*engine);
    AssetDatabase::Attach(*engine);
    if (!engine->LoadSceneNow("GameScene")) return;
    for (auto& object : engine->scene()->Objects())
        if (auto* found = object->GetComponent<GameMain>()) main = found;
    for (int i = 0; main && !main->IsLoaded() && i < MostBootFrames; ++i) engine->Tick(Frame);
    if (main && !main->IsLoaded()) main = nullptr;
}

BootedGameScene::~BootedGameScene() {
    // `main` points to a component of the engine's scene, so it is cleared first. The engine is
    // reset by hand because members are destroyed only after this body, which would be after the
    // singletons and the asset database were reset.
    main = nullptr;
    engine.reset();
    Singleton::Reset();
    AssetDatabase::Reset();
}

}  // namespace bench
