// Engine: owns the running scene and drives one frame of it. The phases that belong to
// other parts of the engine layer (input, animators, physics, UI layout, rendering) plug
// in as hooks, so the tick itself knows none of them. A scene load asked for during a
// frame happens once the frame is over, never under a running behaviour. The frame's end
// belongs to whoever keeps the player's progress: it is written there once, after
// everything of the frame has run.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Scene;

// FrameEnd: after Render and after the frame's progress is written; hooks that look at
// the finished frame (a checker reading the stored progress back) belong there.
enum class EnginePhase { Input, Animation, Physics, UILayout, Render, FrameEnd };

class Engine {
public:
    // Hooks get the running scene and the scaled frame time.
    using PhaseHook = std::function<void(Scene&, float dt)>;
    // Writes what the frame changed of the progress; process-wide, like that progress.
    using FrameWriter = void (*)();
    // Builds the named scene; nullptr when there is no such scene.
    using SceneFactory = std::function<std::unique_ptr<Scene>(Engine&, const std::string& name)>;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Hooks of one phase run in the order they were added, also when added mid-frame.
    void AddPhase(EnginePhase phase, PhaseHook hook);
    void SetSceneFactory(SceneFactory factory);
    // Called once at the end of every tick (after Render, before the FrameEnd hooks and a
    // requested scene load) and before LoadSceneNow or the destructor lets a scene go, so
    // nothing a frame or a scene did is left unwritten. One for the process; nullptr removes it.
    static void SetFrameWriter(FrameWriter writer) { frameWriter = writer; }

    // Destroys the running scene, then builds the named one and makes it current. Objects
    // marked to be kept (SceneObject::KeepAcrossLoads) are moved into the new scene after it
    // has been built, behind its own objects. False (and a message on stderr) when there is
    // no factory or it has no such scene; the engine then runs without a scene, and what was
    // kept is gone with the old one. During a tick this waits for the tick's end.
    bool LoadSceneNow(const std::string& name);
    // Loads the named scene at the end of the current (or next) tick; the last request wins.
    void RequestLoadScene(std::string name);
    bool HasPendingLoad() const { return pendingLoad.has_value(); }

    // One frame: clock, input, Start, Update, routines, animation, physics, UI layout,
    // render, the frame writer, the frame-end hooks, then a requested scene load. Not
    // re-entrant.
    void Tick(float unscaledSeconds);
    void RunHeadless(int frames, float dt = 1.0f / 60.0f);

    Scene* scene() const { return running.get(); }
    // Scene loads so far. A new scene may be built where the old one was freed, so a
    // scene's address cannot tell a reload; this can.
    unsigned long SceneLoads() const { return sceneLoads; }
    bool IsTicking() const { return ticking; }

    // The engine inside Tick, LoadSceneNow or its destructor; nullptr elsewhere.
    static Engine* Current() { return current; }

private:
    void RunPhase(EnginePhase phase, Scene& scene, float dt);

    static constexpr std::size_t PhaseCount = 6;
    // A deque keeps hooks in place when one adds another while the phase runs.
    std::array<std::deque<PhaseHook>, PhaseCount> hooks;
    SceneFactory factory;
    std::optional<std::string> pendingLoad;
    bool ticking = false;
    unsigned long sceneLoads = 0;
    std::unique_ptr<Scene> running;  // last: destroyed before the hooks it may use

    static inline Engine* current = nullptr;
    static inline FrameWriter frameWriter = nullptr;
};
