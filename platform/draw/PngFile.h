// PngFile: writes a frame's pixels as a PNG file (stb_image_write). Screenshots and the
// window tests' pictures go through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngFile {
public:
    // RGBA rows from the top. Without keepAlpha every pixel is written opaque. False with
    // the reason when the file cannot be written; an existing file is replaced.
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, bool keepAlpha, std::string& error);
};
