// PlatformTypes: makes the engine's own behaviours and data assets known to content
// ("type": "Animator") and plugs the engine facilities' per-frame phases into an engine.
#pragma once

class Engine;

// Registers every platform behaviour and data asset under its class name. Safe to call
// more than once.
void RegisterPlatformTypes();

// Adds the animation, physics and UI layout phases. Call it once per engine: a second
// call would run each of them twice a frame.
void InstallEngineFacilities(Engine& engine);
