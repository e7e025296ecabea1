// ShapeMesh: the triangles of the simple shapes the game is drawn with, each in a unit
// box around the origin so a renderer's size scales it (a capsule is two units tall, as
// its size is read), plus the flat disc used for contact shadows. Built once on the CPU;
// the GL renderer uploads them and the tests check them without a window.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"

class ShapeMesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    // Box, Sphere, Capsule, Cylinder, Plane, Cone, then the shadow disc.
    static constexpr int ShapeCount = 6;
    static constexpr int ShadowDisc = ShapeCount;
    static constexpr int MeshCount = ShapeCount + 1;

    // Counter-clockwise triangles seen from outside, three vertices each.
    static ShapeMesh Build(int mesh);

    // How a renderer's size becomes the scale of the unit mesh.
    static glm::vec3 ScaleFor(MeshRenderer::Shape shape, glm::vec3 size);

    std::vector<Vertex> vertices;
};
