// Engine: the tick and the headless loop. Engine::Current() is set for exactly as long
// as the engine is running code of the scene, and put back afterwards, so nested or
// side-by-side engines (tests) never see each other.
#include "platform/scene/Engine.h"

#include <iostream>
#include <stdexcept>

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

struct CurrentEngine {
    Engine*& slot;
    Engine* previous;
    CurrentEngine(Engine*& slot, Engine* engine) : slot(slot), previous(slot) { slot = engine; }
    ~CurrentEngine() { slot = previous; }
};

}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    CurrentEngine scope(current, this);
    // The game ends with its engine: what it changed is written first.
    if (frameWriter) frameWriter();
    running.reset();
}

void Engine::AddPhase(EnginePhase phase, PhaseHook hook) {
    if (hook) hooks[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void Engine::SetSceneFactory(SceneFactory sceneFactory) {
    factory = std::move(sceneFactory);
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (ticking) {
        RequestLoadScene(name);
        return true;
    }
    CurrentEngine scope(current, this);
    // What the old scene changed is written before it goes (a load outside a tick).
    if (frameWriter) frameWriter();
    // What is kept waits in a scene of its own while the old one goes, so it always belongs
    // to a live scene; it joins the new one once that is built.
    std::unique_ptr<Scene> kept;
    if (running && running->HasKeptObjects()) {
        kept = std::make_unique<Scene>("KeptAcrossLoads", this);
        Scene::MoveKeptObjects(*running, *kept);
    }
    // The old scene goes before the new one wakes, so nothing of it sees the new one.
    running.reset();
    ++sceneLoads;
    Time::ResetLevelClock();
    if (!factory) {
        std::cerr << "Cannot load scene \"" << name << "\": no scene factory is set\n";
        return false;
    }
    std::unique_ptr<Scene> next = factory(*this, name);
    if (!next) {
        std::cerr << "Cannot load scene \"" << name << "\": there is no such scene\n";
        return false;
    }
    if (!next->owningEngine) next->owningEngine = this;
    running = std::move(next);
    if (kept) Scene::MoveKeptObjects(*kept, *running);
    return true;
}

void Engine::RequestLoadScene(std::string name) {
    pendingLoad = std::move(name);
}

void Engine::RunPhase(EnginePhase phase, Scene& scene, float dt) {
    auto& list = hooks[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i](scene, dt);
}

void Engine::Tick(float unscaledSeconds) {
    if (ticking) throw std::logic_error("Engine::Tick called from inside a tick");
    CurrentEngine scope(current, this);
    {
        ticking = true;
        struct Done {
            bool& ticking;
            ~Done() { ticking = false; }
        } done{ticking};

        Time::BeginFrame(unscaledSeconds);
        float dt = Time::DeltaTime();
        if (Scene* s = running.get()) {
            s->BeginFrame();
            RunPhase(EnginePhase::Input, *s, dt);
            s->RunStarts();
            s->RunUpdates();
            s->RunRoutines();
            RunPhase(EnginePhase::Animation, *s, dt);
            RunPhase(EnginePhase::Physics, *s, dt);
            RunPhase(EnginePhase::UILayout, *s, dt);
            RunPhase(EnginePhase::Render, *s, dt);
        }
        if (frameWriter) frameWriter();
        if (Scene* s = running.get()) RunPhase(EnginePhase::FrameEnd, *s, dt);
    }
    if (pendingLoad) {
        std::string name = std::move(*pendingLoad);
        pendingLoad.reset();
        LoadSceneNow(name);
    }
}

void Engine::RunHeadless(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}
