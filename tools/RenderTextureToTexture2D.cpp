// RenderTextureToTexture2D: the table of formats, then a whole-rectangle read.
#include "tools/RenderTextureToTexture2D.h"

#include <iostream>

// Copies a render texture into a new CPU texture: one overload picks the format, the other does
// the read. The source reaches ReadPixels through the static RenderTexture::active, so that
// pointer is set just before the read and nulled after it.
std::ostream* RenderTextureToTexture2D::warnings = &std::cerr;

Texture2D RenderTextureToTexture2D::Convert(RenderTexture& rt) {
    TextureFormat format = TextureFormat::ARGB32;
    switch (rt.Format()) {
        case RenderTextureFormat::ARGB32:
            format = TextureFormat::ARGB32;
            break;
        case RenderTextureFormat::ARGBHalf:
            format = TextureFormat::RGBAHalf;
            break;
        case RenderTextureFormat::ARGBFloat:
            format = TextureFormat::RGBAFloat;
            break;
        case RenderTextureFormat::ARGBInt:
            format = TextureFormat::RGBA32;
            break;
        // Depth, RGB565 and RHalf end up here. A null `warnings` silences the message but not the
        // fallback.
        default:
            if (warnings) *warnings << "Unsuported RenderTextureFormat." << std::endl;
            format = TextureFormat::ARGB32;
            break;
    }
    return Convert(rt, format);
}

Texture2D RenderTextureToTexture2D::Convert(RenderTexture& rt, TextureFormat format) {
    Texture2D texture(rt.Width(), rt.Height(), format, false);
    RenderTexture::active = &rt;
    texture.ReadPixels(
        Rect{0.0f, 0.0f, static_cast<float>(rt.Width()), static_cast<float>(rt.Height())}, 0, 0);
    // A target set before the call is not restored.
    RenderTexture::active = nullptr;
    return texture;
}
