// Texture2D: channel order and widths per format in one place, SetPixel and GetPixel.
#include "tools/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/render/HalfFloat.h"
#include "tools/RenderTexture.h"

namespace {

// Where r, g, b, a sit among the four channels.
std::array<int, 4> Order(TextureFormat format) {
    // Red goes to byte 1 and alpha to byte 0. SetPixel and GetPixel both go through this table, so
    // they agree on the layout.
    if (format == TextureFormat::ARGB32) return {1, 2, 3, 0};
    return {0, 1, 2, 3};
}

}  // namespace

// The storage is sized once and starts at zero, so texels that ReadPixels skips read back as 0 in
// all four channels. A 64 by 32 RGBAHalf texture takes 64 * 32 * 8 = 16384 bytes.
Texture2D::Texture2D(int w, int h, TextureFormat f, bool mips)
    : width(w),
      height(h),
      format(f),
      mipChain(mips),
      bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                static_cast<std::size_t>(BytesPerTexel(f)),
            0) {}

int Texture2D::BytesPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBAHalf:
            return 8;
        case TextureFormat::RGBAFloat:
            return 16;
        default:
            return 4;
    }
}

void Texture2D::ReadPixels(const Rect& source, int x, int y) {
    const RenderTexture* from = RenderTexture::active;
    // Leaves the texture untouched when there is no source, or when the source has no storage yet
    // and Get would index an empty vector.
    if (!from || !from->IsCreated()) return;
    // The casts drop fractions, so a source x of 2.7 starts at column 2.
    const int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            const int sx = x0 + column, sy = y0 + row, tx = x + column, ty = y + row;
            // Clips texel by texel on both sides. Get and SetPixel do no bounds check of their
            // own, so these two tests keep them inside their storage.
            if (sx < 0 || sy < 0 || sx >= from->Width() || sy >= from->Height()) continue;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            SetPixel(tx, ty, from->Get(sx, sy));
        }
}

void Texture2D::SetPixel(int x, int y, glm::vec4 v) {
    const std::size_t size = static_cast<std::size_t>(BytesPerTexel(format));
    std::uint8_t* at =
        bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                           size;
    const auto order = Order(format);
    for (int c = 0; c < 4; ++c) {
        const int slot = order[static_cast<std::size_t>(c)];
        switch (format) {
            case TextureFormat::RGBAHalf: {
                // Converted to 16 bits and copied bytewise, since the storage is a plain byte
                // array.
                const std::uint16_t half = HalfFloat::FromFloat(v[c]);
                std::memcpy(at + slot * 2, &half, 2);
                break;
            }
            case TextureFormat::RGBAFloat:
                std::memcpy(at + slot * 4, &v[c], 4);
                break;
            default:
                // Uses the same steps of 1/255 as RenderTexture::Set, so a value already rounded
                // there, such as 128/255, comes out as exactly byte 128.
                at[slot] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(v[c], 0.0f, 1.0f) * 255.0f));
                break;
        }
    }
}

// Undoes SetPixel with the same slot order and widths. Eight-bit channels come back as multiples
// of 1/255, halves as the rounded value. The caller must keep x and y in range.
glm::vec4 Texture2D::GetPixel(int x, int y) const {
    const std::size_t size = static_cast<std::size_t>(BytesPerTexel(format));
    const std::uint8_t* at =
        bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                           size;
    const auto order = Order(format);
    glm::vec4 v(0.0f);
    for (int c = 0; c < 4; ++c) {
        const int slot = order[static_cast<std::size_t>(c)];
        switch (format) {
            case TextureFormat::RGBAHalf: {
                std::uint16_t half;
                std::memcpy(&half, at + slot * 2, 2);
                v[c] = HalfFloat::ToFloat(half);
                break;
            }
            case TextureFormat::RGBAFloat:
                std::memcpy(&v[c], at + slot * 4, 4);
                break;
            default:
                v[c] = at[slot] / 255.0f;
                break;
        }
    }
    return v;
}
