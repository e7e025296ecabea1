// VatRenderer: draws the draw list's animated batches with OpenGL ES 3.0: one instanced,
// indexed draw per batch. The vertex shader takes each vertex's position and normal from
// its clip's baked textures (column: the vertex index, row: the sample), blending the two
// samples around the instance's clip time, so the CPU sends only placements and times.
// Textures and meshes are uploaded once per baked animation and kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class AnimatedDrawList;
class BakedAnimation;

class VatRenderer {
public:
    struct Light {
        glm::vec3 eye, sun, sky, ground, fog;
    };

    VatRenderer() = default;
    VatRenderer(const VatRenderer&) = delete;
    VatRenderer& operator=(const VatRenderer&) = delete;
    ~VatRenderer();

    bool Init(std::string& error);
    // With the depth test on, after the opaque shapes.
    void Draw(const AnimatedDrawList& list, const glm::mat4& viewProj, const Light& light);

private:
    struct Uploaded {
        const BakedAnimation* animation = nullptr;
        int clip = 0;
        unsigned vao = 0, indexBuffer = 0, colorBuffer = 0, instanceBuffer = 0;
        unsigned positions = 0, normals = 0;
        int indices = 0;
        bool translucent = false;  // some colour is see-through: blended, not hiding
        std::size_t instanceRoom = 0;
    };
    Uploaded& Upload(const BakedAnimation& animation, int clip);

    unsigned program = 0;
    int uViewProj = -1, uTime = -1, uFrames = -1, uLoop = -1, uPositions = -1, uNormals = -1;
    int uEye = -1, uSunDir = -1, uSky = -1, uGround = -1, uFog = -1;
    std::vector<Uploaded> uploaded;
};
