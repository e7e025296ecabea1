// Canvas: the scale blends width and height matching in log space, so a half-way match
// treats doubling and halving alike. It is asked for every frame and changes only with the
// screen or the canvas's settings, so the last answer is kept.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    if (screen == cachedFor && referenceResolution == cachedReference &&
        matchWidthOrHeight == cachedMatch)
        return cachedScale;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    cachedScale = std::exp2(w + (h - w) * m);
    cachedFor = screen;
    cachedReference = referenceResolution;
    cachedMatch = matchWidthOrHeight;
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
