// UIImage: a coloured rectangle, optionally showing a sprite, that can be filled only in
// part (fillAmount 0..1, left to right) for bars and timers.
#pragma once

#include "platform/ui/UIGraphic.h"

class Sprite;

class UIImage : public UIGraphic {
public:
    Sprite* sprite = nullptr;
    float fillAmount = 1.0f;

    template <class V>
    void Fields(V& v) {
        UIGraphic::Fields(v);
        v("sprite", sprite);
        v("fillAmount", fillAmount);
    }

    // The colour drawn: the image's tinted by its sprite's, faded by canvas groups.
    glm::vec4 DrawColor() const;
};
