// Texture2D: a texture on the CPU, read back from a render texture. Its bytes are laid out
// as its format says (ARGB32 keeps alpha first, RGBA32 alpha last; the half and float
// formats hold four channels of their size); nothing is sent to a GPU until Apply.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Rect.h"

enum class TextureFormat { ARGB32, RGBA32, RGBAHalf, RGBAFloat };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format, bool mipChain);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int MipmapCount() const { return mipChain ? 0 : 1; }
    bool Applied() const { return applied; }
    const std::vector<std::uint8_t>& RawTextureData() const { return bytes; }

    // Copies the rectangle of the active render texture to (x, y); nothing without one.
    void ReadPixels(const Rect& source, int x, int y);
    glm::vec4 GetPixel(int x, int y) const;
    void Apply() { applied = true; }

    static int BytesPerTexel(TextureFormat format);

private:
    void SetPixel(int x, int y, glm::vec4 value);

    int width, height;
    TextureFormat format;
    bool mipChain;
    bool applied = false;
    std::vector<std::uint8_t> bytes;
};
