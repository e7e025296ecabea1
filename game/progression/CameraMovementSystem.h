// CameraMovementSystem: flies the main camera to a stage's viewpoint, the camera pose of
// the growth step the stage stands at, when the player travels there and when the stage
// grows. One flight at a time; a new one takes over from wherever the camera is. Flights
// run on the scaled frame time, so they stand still while the game is paused. At load the
// camera is set on the current stage's viewpoint without a flight.
//
// It also zooms: a pinch (or its stand-ins on a development host) moves the zoom within
// the range of the viewpoint shown, and the field of view eases after it. A flight keeps
// the zoom's share of the range and blends the range into the next viewpoint's.
#pragma once

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/progression/CameraZoom.h"
#include "platform/time/Routine.h"

class ResourcesData;
class Stage;

class CameraMovementSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // Seconds of both flights.
    static constexpr float MovementPeriod = 1.0f;

    // The flight in progress; empty while the camera stands.
    Routine cameraAnimation;
    // The tuning asset with the easing curve; loaded at load unless already given.
    ResourcesData* resources = nullptr;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void OnStartAreaMovement(Stage* stage);
    void OnStageLevelup(Stage* stage);
    // A pinch of `pixels` (positive: the fingers spread, zoom in).
    void OnPinch(float pixels);

    // The travel flight; announces the arrival when it lands.
    Routine CameraAreaMovementIE(Stage* targetStage, float period);
    // The growth flight; lands without a word.
    Routine CameraLevelupMovementIE(Stage* targetStage, float period);

    bool IsMoving() const { return cameraAnimation.IsRunning(); }
    const CameraZoom& Zoom() const { return zoom; }

private:
    Routine CameraMovementIE(Stage* targetStage, float period, bool announceArrival);
    void StartFlight(Routine flight);
    float EaseOut(float t) const;
    // The main camera's field of view for the zoom, once it has started.
    void ApplyZoom();

    // The frame time the flight advances by; set before it is advanced.
    float frameTime = 0.0f;
    // A flight started while the running one is advanced (from a handler of its arrival)
    // waits here, so the running one is never destroyed under itself.
    bool advancing = false;
    Routine pendingAnimation;
    CameraZoom zoom;
};
