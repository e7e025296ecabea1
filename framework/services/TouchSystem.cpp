// TouchSystem: the per-frame gesture step over the touch utilities.
#include "framework/services/TouchSystem.h"

#include <glm/geometric.hpp>

#include "framework/GameEvent.h"
#include "framework/services/ITouchSource.h"
#include "framework/services/MultiPlatformTouchUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Corvel {

// Reads up to two fingers a frame and raises gesture events on the hub. OnUpdate clears
// PinchDelta, takes the mouse host's keys and wheel, runs the double-tap clock, then lets
// ReadFingers sort the phases and feed the tap, long-touch and pinch checks. Those checks share
// the current positions and the previous ones, which are stored last so that the next frame can
// measure movement from them.
void TouchSystem::SetupEvents() {
    gameEvent->onEnableTounch.Subscribe<&TouchSystem::OnEnableTouch>(this);
}

// While disabled, OnUpdate returns at once, so the clocks, the previous positions and PinchDelta
// stay as they were.
void TouchSystem::OnEnableTouch(bool enable) {
    isEnabled = enable;
}

void TouchSystem::checkPinchEditor() {
    const ITouchSource* source = MultiPlatformTouchUtils::Source();
    if (!source || !source->IsMouseHost()) return;
    if (source->PinchOutKeyHeld())
        PinchDelta = PinchKeyPixels;
    else if (source->PinchInKeyHeld())
        PinchDelta = -PinchKeyPixels;
    // The wheel adds to the key's amount: the spread key with -1 notch gives 10 - 40 = -30.
    PinchDelta += source->WheelNotches() * PinchWheelPixels;
}

void TouchSystem::OnUpdate(float deltaTime) {
    if (!isEnabled) return;
    // The amount belongs to one frame; left over, it would raise onPinch again every frame.
    PinchDelta = 0.0f;
    checkPinchEditor();
    if (isDoubleTapCheck) {
        doubleTapCheckSec += deltaTime;
        // The clock advances before the fingers are read, so a tap in the frame that reaches 0.3 s
        // counts as a first tap.
        if (doubleTapCheckSec >= DoubleTapSecond) isDoubleTapCheck = false;
    }
    // Frames without touches leave the previous positions as they were.
    if (const int count = MultiPlatformTouchUtils::touchCount(); count > 0)
        ReadFingers(count, deltaTime);
    if (PinchDelta != 0.0f) gameEvent->onPinch.Raise(PinchDelta);
}

void TouchSystem::ReadFingers(int count, float deltaTime) {
    info = MultiPlatformTouchUtils::GetTouchWithGUI(0);
    touchPos = MultiPlatformTouchUtils::GetTouchPosition(0);
    if (info == TouchInfo::Began) {
        OnOneTouchBegan(touchPos);
        CheckDoubleTap();
    }
    if (info == TouchInfo::Moved) OnOneTouchMoved(touchPos);
    if (info == TouchInfo::Stationary) OnOneTouchStayed(touchPos);
    if (info == TouchInfo::Ended) OnOneTouchEnded(touchPos);
    if (info == TouchInfo::Canceled) OnOneTouchCanceled(touchPos);

    // Only a Moved finger has a delta. At Began the previous position still belongs to an earlier
    // touch and would show as a jump.
    deltaPos = info == TouchInfo::Moved ? touchPos - prevTouchPos : glm::vec3(0.0f);
    CheckLongTouch(deltaTime);

    if (count == 2) {
        info2 = MultiPlatformTouchUtils::GetTouchWithGUI(1);
        touchPos2 = MultiPlatformTouchUtils::GetTouchPosition(1);
        deltaPos2 = info2 == TouchInfo::Moved ? touchPos2 - prevTouchPos2 : glm::vec3(0.0f);
        CheckPinch();
    }
    prevTouchPos = touchPos;
    prevTouchPos2 = touchPos2;
}

// The first tap opens the window; a second inside it raises the double tap and closes it, so a
// third quick tap starts a new pair.
void TouchSystem::CheckDoubleTap() {
    if (isDoubleTapCheck) {
        if (doubleTapCheckSec < DoubleTapSecond) {
            isDoubleTapCheck = false;
            OnDoubleTap(touchPos);
        }
        return;
    }
    isDoubleTapCheck = true;
    doubleTapCheckSec = 0.0f;
}

// Began arms the check, and lifting or moving more than 3 in one frame disarms it. The limit
// applies to each frame's movement, not to the sum.
void TouchSystem::CheckLongTouch(float deltaTime) {
    if (info == TouchInfo::Began) {
        isLongTouchCheck = true;
        longTouchCheckSec = 0.0f;
        return;
    }
    if (!isLongTouchCheck) return;
    const float moved = glm::length(deltaPos);
    if (info == TouchInfo::Ended || info == TouchInfo::Canceled || moved > LongTouchPermitDelta) {
        isLongTouchCheck = false;
        return;
    }
    if (info == TouchInfo::Stationary || (info == TouchInfo::Moved && moved < LongTouchPermitDelta))
        longTouchCheckSec += deltaTime;
    if (longTouchCheckSec > LongTouchSecond) {
        // Disarming here makes the long touch fire once per press.
        isLongTouchCheck = false;
        OnLongTouchBegin(touchPos);
    }
}

// Both fingers need a previous position from the same touch, so a frame where either began is
// skipped. A gap growing from 100 to 120 gives +20, which replaces any key or wheel amount.
void TouchSystem::CheckPinch() {
    auto usable = [](TouchInfo phase) {
        return phase != TouchInfo::None && phase != TouchInfo::Began;
    };
    if (!usable(info) || !usable(info2)) return;
    betweenMag = glm::distance(touchPos, touchPos2);
    prevBetweenMag = glm::distance(prevTouchPos, prevTouchPos2);
    PinchDelta = betweenMag - prevBetweenMag;
}

void TouchSystem::OnOneTouchBegan(glm::vec3 position) {
    gameEvent->onOneTouchBegin.Raise(position);
}
void TouchSystem::OnOneTouchMoved(glm::vec3 position) {
    gameEvent->onOneTouchMove.Raise(position);
}
void TouchSystem::OnOneTouchStayed(glm::vec3 position) {
    gameEvent->onOneTouchStayed.Raise(position);
}
void TouchSystem::OnOneTouchEnded(glm::vec3 position) {
    gameEvent->onOneTouchEnded.Raise(position);
}
void TouchSystem::OnOneTouchCanceled(glm::vec3 position) {
    gameEvent->onOneTouchCanceled.Raise(position);
}
void TouchSystem::OnDoubleTap(glm::vec3 position) {
    gameEvent->onDoubleTouch.Raise(position);
}
void TouchSystem::OnLongTouchBegin(glm::vec3 position) {
    gameEvent->onLongTouchBegin.Raise(position);
}

bool TouchSystem::isHit(glm::vec3 position, RaycastHit& hit, float dist) const {
    // Cleared first, so a missing camera or scene leaves no old hit behind.
    hit = RaycastHit{};
    const Camera* camera = Camera::Main();
    if (!camera || !camera->sceneObject()->scene()) return false;
    return Physics::Raycast(*camera->sceneObject()->scene(), camera->ScreenPointToRay(position),
                            dist, LayerMask{Physics::kAllLayers}, hit);
}

std::pair<bool, SceneObject*> TouchSystem::getHitInfo(glm::vec3 position) const {
    RaycastHit hit;
    if (!isHit(position, hit, Physics::kInfinity) || !hit.collider) return {false, nullptr};
    return {true, hit.collider->sceneObject()};
}

}  // namespace Corvel
