// Canvas: the scale blends width and height matching in log space, so a half-way match
// treats doubling and halving alike; expanding takes the smaller of the safe area's two
// ratios to the reference. It is asked for every frame and changes only with the
// screen or the canvas's settings, so the last answer is kept.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    const glm::vec2 safe = glm::max(Screen::safeArea.Size(), glm::vec2(1.0f));
    if (screen == cachedFor && safe == cachedSafe && referenceResolution == cachedReference &&
        matchWidthOrHeight == cachedMatch && screenMatchMode == cachedMode)
        return cachedScale;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        const glm::vec2 fit = safe / referenceResolution;
        cachedScale = std::min(fit.x, fit.y);
    } else {
        float w = std::log2(screen.x / referenceResolution.x);
        float h = std::log2(screen.y / referenceResolution.y);
        float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        cachedScale = std::exp2(w + (h - w) * m);
    }
    cachedFor = screen;
    cachedSafe = safe;
    cachedReference = referenceResolution;
    cachedMatch = matchWidthOrHeight;
    cachedMode = screenMatchMode;
    return cachedScale;
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) /
           ScaleFactor();
}

void Canvas::Place() {
    Transform* t = transform();
    if (!t) return;
    float s = ScaleFactor();
    t->localScale = glm::vec3(s, s, 1.0f);
    t->SetPosition({Screen::width * 0.5f, Screen::height * 0.5f, 0.0f});
    t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
