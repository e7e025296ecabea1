// PngFile: a picture that is not whole (wrong size) is refused rather than written short.
#include "platform/draw/PngFile.h"

#include <stb_image_write.h>

// Returns true once the file is written. Nothing is opened when the size check fails.
bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, bool keepAlpha, std::string& error) {
    // Sign is tested before the casts, since a negative int would turn into a huge size_t. A 2 by
    // 3 picture must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the picture has no pixels to write";
        return false;
    }
    const std::vector<std::uint8_t>* pixels = &rgba;
    // Lives outside the branch because pixels may point at it until the write ends.
    std::vector<std::uint8_t> opaque;
    if (!keepAlpha) {
        opaque = rgba;
        for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
        pixels = &opaque;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels->data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
