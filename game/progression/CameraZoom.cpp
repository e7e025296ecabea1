// CameraZoom: the share, its aim and the field of view they give.
#include "game/progression/CameraZoom.h"

#include <cmath>

#include "game/model/AreaLevelInfo.h"
#include "platform/math/Mathf.h"

namespace {
// The share is taken to be there once this close to its aim.
constexpr float Settled = 1e-4f;

bool Magnifies(float value) {
    return std::isfinite(value) && value > 0.0f;
}
}  // namespace

CameraZoom::Range CameraZoom::RangeOf(const AreaLevelInfo* info) {
    if (!info || !Magnifies(info->zoomMin) || !Magnifies(info->zoomMax) ||
        info->zoomMin > info->zoomMax)
        return Range{};
    return Range{info->zoomMin, info->zoomMax};
}

void CameraZoom::Start(float fieldOfView, Range startRange) {
    started = true;
    baseFieldOfView = fieldOfView;
    range = startRange;
    const float span = range.max - range.min;
    share = target = span > 0.0f ? Mathf::Clamp01((1.0f - range.min) / span) : 0.0f;
}

void CameraZoom::Pinch(float pixels, float screenShorterSide) {
    // A viewpoint without a range has nothing to zoom: the share waits for one that has.
    if (range.max <= range.min || screenShorterSide <= 0.0f || !std::isfinite(pixels)) return;
    target = Mathf::Clamp01(target + pixels / (RangeOfScreen * screenShorterSide));
}

void CameraZoom::Step(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    share += (target - share) * (1.0f - std::exp(-Sharpness * deltaTime));
    if (std::fabs(target - share) < Settled) share = target;
}

void CameraZoom::BlendRange(Range from, Range to, float t) {
    range = {Mathf::Lerp(from.min, to.min, t), Mathf::Lerp(from.max, to.max, t)};
}

float CameraZoom::FieldOfView() const {
    const float magnification = Mathf::Lerp(range.min, range.max, share);
    const float halfTan = std::tan(baseFieldOfView * 0.5f * Mathf::Deg2Rad) / magnification;
    return 2.0f * std::atan(halfTan) * Mathf::Rad2Deg;
}
