// TouchSystem: turns the fingers (or the mouse) into gesture events on the hub: one-finger
// begin, move, stay, end and cancel, double tap, long touch, and the pinch amount of two
// fingers. It knows screen positions only; which entity a finger is on is for the game's
// rules to find out. A touch that began over the HUD is not seen at all. A frame with a
// pinch raises it (onPinch), so the camera can zoom without reading this system.
#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "framework/services/TouchInfo.h"
#include "platform/physics/RaycastHit.h"

class SceneObject;

namespace Corvel {

class TouchSystem : public AGameSystem, public IUpdateSystem {
public:
    static constexpr float DoubleTapSecond = 0.3f;
    static constexpr float LongTouchSecond = 0.78f;
    static constexpr float LongTouchPermitDelta = 3.0f;
    // A development host's stand-ins for the pinch: pixels per frame an arrow key is held,
    // pixels per notch of the wheel.
    static constexpr float PinchKeyPixels = 10.0f;
    static constexpr float PinchWheelPixels = 40.0f;

    explicit TouchSystem(bool isEnabled = true) : isEnabled(isEnabled) {}

    float PinchDelta = 0.0f;
    bool isEnabled = true;

    void SetupEvents() override;
    void OnEnableTouch(bool enable);
    void OnUpdate(float deltaTime) override;

    void OnOneTouchBegan(glm::vec3 position);
    virtual void OnOneTouchMoved(glm::vec3 position);
    virtual void OnOneTouchStayed(glm::vec3 position);
    virtual void OnOneTouchEnded(glm::vec3 position);
    virtual void OnOneTouchCanceled(glm::vec3 position);
    virtual void OnDoubleTap(glm::vec3 position);
    virtual void OnLongTouchBegin(glm::vec3 position);

    // Read-only views for tests and tools.
    TouchInfo Info() const { return info; }
    glm::vec3 PrevTouchPos() const { return prevTouchPos; }

protected:
    // A ray of length dist from the main camera through the position, on every layer.
    bool isHit(glm::vec3 position, RaycastHit& hit, float dist) const;
    std::pair<bool, SceneObject*> getHitInfo(glm::vec3 position) const;

private:
    void CheckDoubleTap();
    void CheckLongTouch(float deltaTime);
    void CheckPinch();
    // A development host's keys and wheel for the pinch: up (or away) spreads, down closes.
    void checkPinchEditor();
    void ReadFingers(int count, float deltaTime);

    TouchInfo info = TouchInfo::None;
    TouchInfo info2 = TouchInfo::None;
    glm::vec3 touchPos{0.0f};
    glm::vec3 touchPos2{0.0f};
    glm::vec3 prevTouchPos{0.0f};
    glm::vec3 prevTouchPos2{0.0f};
    glm::vec3 deltaPos{0.0f};
    glm::vec3 deltaPos2{0.0f};
    float betweenMag = 0.0f;
    float prevBetweenMag = 0.0f;
    bool isDoubleTapCheck = false;
    float doubleTapCheckSec = 0.0f;
    bool isLongTouchCheck = false;
    float longTouchCheckSec = 0.0f;
};

}  // namespace Corvel
