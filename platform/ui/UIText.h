// UIText: a line (or lines) of text on the screen; the game writes money counts, prices
// and targets into these.
#pragma once

#include <string>

#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIGraphic.h"

class UIText : public UIGraphic {
public:
    std::string text;
    float fontSize = 32.0f;  // pixels at canvas scale 1
    TextAnchor alignment = TextAnchor::MiddleCenter;

    template <class V>
    void Fields(V& v) {
        UIGraphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
    }
};
