// RenderTextureToTexture2D: reads a render texture back into a CPU texture of the matching
// format (four 8-bit channels, halves or floats; integers become 8-bit channels with alpha
// last). A format it has no match for is read as four 8-bit channels, with a warning on
// `warnings`.
#pragma once

#include <iosfwd>

#include "tools/RenderTexture.h"
#include "tools/Texture2D.h"

class RenderTextureToTexture2D {
public:
    static Texture2D Convert(RenderTexture& renderTexture);
    // The texture is not applied: the caller decides whether it goes to a GPU.
    static Texture2D Convert(RenderTexture& renderTexture, TextureFormat format);

    static std::ostream* warnings;  // std::cerr unless a test listens
};
