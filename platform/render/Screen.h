// Screen: the size of the drawing surface in pixels and the part of it not covered by
// notches and rounded corners. The host sets them; the default is a portrait phone.
#pragma once

#include "platform/math/Rect.h"

class Screen {
public:
    static inline int width = 1080;
    static inline int height = 1920;
    static inline Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};

    // Resizes the screen; the safe area becomes the whole screen.
    static void SetResolution(int w, int h);
    // Back to the default portrait screen (tests, and the bot between runs).
    static void Reset() { SetResolution(1080, 1920); }
};
