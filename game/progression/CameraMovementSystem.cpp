#include "game/progression/CameraMovementSystem.h"

#include <algorithm>

#include "framework/GameEvent.h"
#include "game/model/AreaLevelInfo.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

void CameraMovementSystem::SetupEvents() {
    gameEvent->onStartAreaMovement.Subscribe<&CameraMovementSystem::OnStartAreaMovement>(this);
    gameEvent->onStageLevelup.Subscribe<&CameraMovementSystem::OnStageLevelup>(this);
    gameEvent->onPinch.Subscribe<&CameraMovementSystem::OnPinch>(this);
}

void CameraMovementSystem::OnLoaded() {
    if (!resources) resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    // The scene's camera looks from the first viewpoint; after a restart the stage may have
    // grown since, and the camera stands where its growth flight would have left it.
    Transform* camera = gameStat->mainCameraTransform;
    Stage* stage = gameStat->currentStage;
    const AreaLevelInfo* info = stage ? stage->CurrentAreaLevelInfo() : nullptr;
    if (camera && info && info->cameraTransform)
        camera->SetPositionAndRotation(info->cameraTransform->Position(),
                                       info->cameraTransform->Rotation());
    if (gameStat->mainCamera) {
        zoom.Start(gameStat->mainCamera->fieldOfView, CameraZoom::RangeOf(info));
        ApplyZoom();
    }
}

void CameraMovementSystem::OnUpdate(float deltaTime) {
    if (cameraAnimation.IsValid()) {
        frameTime = deltaTime;
        advancing = true;
        const bool running = cameraAnimation.Advance();
        advancing = false;
        if (pendingAnimation.IsValid())
            cameraAnimation = std::move(pendingAnimation);
        else if (!running)
            cameraAnimation.Reset();
    }
    zoom.Step(deltaTime);
    ApplyZoom();
}

void CameraMovementSystem::OnPinch(float pixels) {
    zoom.Pinch(pixels, static_cast<float>(std::min(Screen::width, Screen::height)));
}

void CameraMovementSystem::ApplyZoom() {
    if (zoom.IsStarted() && gameStat->mainCamera)
        gameStat->mainCamera->fieldOfView = zoom.FieldOfView();
}

void CameraMovementSystem::OnStartAreaMovement(Stage* stage) {
    if (stage) StartFlight(CameraAreaMovementIE(stage, MovementPeriod));
}

void CameraMovementSystem::OnStageLevelup(Stage* stage) {
    if (stage) StartFlight(CameraLevelupMovementIE(stage, MovementPeriod));
}

void CameraMovementSystem::StartFlight(Routine flight) {
    if (advancing)
        pendingAnimation = std::move(flight);
    else
        cameraAnimation = std::move(flight);
}

Routine CameraMovementSystem::CameraAreaMovementIE(Stage* targetStage, float period) {
    return CameraMovementIE(targetStage, period, true);
}

Routine CameraMovementSystem::CameraLevelupMovementIE(Stage* targetStage, float period) {
    return CameraMovementIE(targetStage, period, false);
}

float CameraMovementSystem::EaseOut(float t) const {
    return std::clamp(resources ? resources->easeOut.Evaluate(t) : t, 0.0f, 1.0f);
}

// The viewpoint is read again every frame, so one that moves is followed to the end. A
// stage without a viewpoint (or a scene without a camera) has nowhere to fly: the travel
// still arrives, so the game never waits for a flight that cannot happen.
Routine CameraMovementSystem::CameraMovementIE(Stage* targetStage, float period,
                                               bool announceArrival) {
    Transform* camera = gameStat->mainCameraTransform;
    const AreaLevelInfo* info = targetStage->CurrentAreaLevelInfo();
    Transform* target = info ? info->cameraTransform : nullptr;
    if (camera && target) {
        const glm::vec3 startPos = camera->Position();
        const glm::quat startRot = camera->Rotation();
        // The zoom keeps its share; only the range it is a share of changes on the way.
        const CameraZoom::Range startRange = zoom.CurrentRange();
        const CameraZoom::Range targetRange = CameraZoom::RangeOf(info);
        float elapsed = 0.0f;
        while (elapsed < period) {
            const float e = EaseOut(elapsed / period);
            camera->SetPositionAndRotation(startPos + (target->Position() - startPos) * e,
                                           Quaternion::Nlerp(startRot, target->Rotation(), e));
            zoom.BlendRange(startRange, targetRange, e);
            elapsed += frameTime;
            co_await NextFrame{};
        }
        camera->SetPositionAndRotation(target->Position(), target->Rotation());
        zoom.BlendRange(startRange, targetRange, 1.0f);
    }
    if (announceArrival) gameEvent->onFinishedAreaMovement.Raise(targetStage);
}
