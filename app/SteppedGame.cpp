// SteppedGame: engine set-up, the touch screen in the input phase, the boot.
#include "app/SteppedGame.h"

#include "framework/services/MultiPlatformTouchUtils.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameMain.h"

namespace {

// The part of `area` on the screen; none of it there: the whole screen.
Rect FitSafeArea(const Rect& area) {
    const glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    const glm::vec2 low = glm::clamp(area.Min(), glm::vec2(0.0f), screen);
    const glm::vec2 high = glm::clamp(area.Max(), low, screen);
    if (high.x <= low.x || high.y <= low.y) return Rect{0.0f, 0.0f, screen.x, screen.y};
    return Rect::MinMax(low, high);
}

}  // namespace

SteppedGame::SteppedGame(Options options) : engine(std::make_unique<Engine>()) {
    Random::InitState(options.seed);
    Screen::SetResolution(options.screenWidth, options.screenHeight);
    if (options.safeArea) Screen::safeArea = FitSafeArea(*options.safeArea);
    // Headless runs are repeatable: loads finish at once instead of on the next frame.
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    // The fingers first, before any behaviour of the frame runs.
    engine->AddPhase(EnginePhase::Input,
                     [this](Scene& scene, float) { touches.BeginFrame(scene); });
    InstallEngineFacilities(*engine);
    AssetDatabase::Attach(*engine);
    Corvel::MultiPlatformTouchUtils::Reset();
    Corvel::MultiPlatformTouchUtils::SetSource(&touches);
}

SteppedGame::~SteppedGame() {
    engine.reset();
    if (Corvel::MultiPlatformTouchUtils::Source() == &touches)
        Corvel::MultiPlatformTouchUtils::SetSource(nullptr);
}

bool SteppedGame::Boot(std::string& error, int frameLimit) {
    if (!engine->LoadSceneNow("GameScene")) {
        error = "the game scene could not be built";
        return false;
    }
    FindMain();
    if (!main) {
        error = "the game scene has no GameMain";
        return false;
    }
    for (int frame = 0; frame < frameLimit && !main->IsLoaded(); ++frame) Step();
    if (!main->IsLoaded()) {
        error = "the game did not finish loading in " + std::to_string(frameLimit) + " frames";
        return false;
    }
    return true;
}

void SteppedGame::Step() {
    engine->Tick(FrameSeconds);
    // A reload (the next level) replaces the scene and its GameMain with it.
    if (engine->SceneLoads() != mainSceneLoad) FindMain();
}

void SteppedGame::FindMain() {
    main = nullptr;
    mainSceneLoad = engine->SceneLoads();
    Scene* scene = engine->scene();
    if (!scene) return;
    for (auto& object : scene->Objects())
        if (auto* found = object->GetComponent<GameMain>()) main = found;
}
