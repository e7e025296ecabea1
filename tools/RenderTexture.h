// RenderTexture: a texture a kernel writes, as the bakers create them: a size, a texel
// format, no depth buffer, random write on. Its texels are held on the CPU as floats,
// already rounded to the format; a GPU kernel copies what it wrote back into them after
// each dispatch, so reading a render texture is the same whichever kernel wrote it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

enum class RenderTextureFormat { ARGB32, Depth, ARGBHalf, RGB565, ARGBFloat, RHalf, ARGBInt };

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);

    std::string name;
    bool enableRandomWrite = false;

    int Width() const { return width; }
    int Height() const { return height; }
    int Depth() const { return depth; }
    RenderTextureFormat Format() const { return format; }

    // Makes the storage, cleared to transparent black.
    void Create();
    bool IsCreated() const { return created; }

    glm::vec4 Get(int x, int y) const;
    // Rounds to the format as a GPU write does.
    void Set(int x, int y, glm::vec4 value);
    std::vector<float>& Texels() { return texels; }
    const std::vector<float>& Texels() const { return texels; }

    // The target reads go to; none by default.
    static RenderTexture* active;

private:
    int width, height, depth;
    RenderTextureFormat format;
    bool created = false;
    std::vector<float> texels;  // four per texel
};
