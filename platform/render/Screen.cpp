// Screen: sizes below one pixel are kept at one so nothing divides by zero.
#include "platform/render/Screen.h"

#include <algorithm>

void Screen::SetResolution(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}
