// RenderTexture: 8-bit formats hold values in 0..1 in steps of 1/255; half formats round
// to the nearest half; the integer format keeps whole numbers.
#include "tools/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/HalfFloat.h"

// Keeps texels as four floats each, row by row, and rounds them on the way in, so Get can return
// them as they are. The constructor only records size and format; Create must run before Get or
// Set, which index the storage without a bounds check. The static pointer here is shared by the
// whole program, owns nothing and is what Texture2D::ReadPixels reads from.
RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int w, int h, int d, RenderTextureFormat f)
    : width(w), height(h), depth(d), format(f) {}

void RenderTexture::Create() {
    // Calling it again wipes the contents back to zero.
    texels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
    created = true;
}

glm::vec4 RenderTexture::Get(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {texels[at], texels[at + 1], texels[at + 2], texels[at + 3]};
}

void RenderTexture::Set(int x, int y, glm::vec4 v) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    for (int c = 0; c < 4; ++c) {
        float value = v[c];
        switch (format) {
            case RenderTextureFormat::ARGBHalf:
            case RenderTextureFormat::RHalf:
                value = HalfFloat::Round(value);
                break;
            case RenderTextureFormat::ARGB32:
            case RenderTextureFormat::RGB565:
                // Clamps first, then snaps to a step: 0.5 gives 127.5, rounds to 128 and is stored
                // as 128/255, about 0.502.
                value = std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f;
                break;
            case RenderTextureFormat::ARGBInt:
                value = std::trunc(value);
                break;
            // ARGBFloat and Depth values are stored unrounded.
            default:
                break;
        }
        texels[at + static_cast<std::size_t>(c)] = value;
    }
}
