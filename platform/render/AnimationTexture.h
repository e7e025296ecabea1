// AnimationTexture: a texture of four 16-bit floats per texel held on the CPU, as vertex
// animation is baked into it: one column per vertex, one row per sample. It is saved as a
// KTX 1.1 file (RGBA, half floats, one level, rows from the first sample on), so the bits
// the baker wrote are the bits the playback uploads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class AnimationTexture {
public:
    AnimationTexture() = default;
    AnimationTexture(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return texels.empty(); }
    // Four halves per texel, row after row.
    const std::vector<std::uint16_t>& Texels() const { return texels; }
    std::vector<std::uint16_t>& Texels() { return texels; }

    glm::vec4 Get(int x, int y) const;
    void Set(int x, int y, glm::vec4 value);

    // False with the reason; `out` is left as it was.
    static bool Load(const std::string& file, AnimationTexture& out, std::string& error);
    // Writes the whole file or reports why not (a partly written file is removed).
    bool Save(const std::string& file, std::string& error) const;

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> texels;
};
