// GlRenderer: draws a DrawList with OpenGL ES 3.0 (the shaders are GLSL ES 3.00, which
// WebGL 2 takes as they are): one instanced draw per shape, one for the shadows, one for
// world text and one for the UI. It renders into its own 4x multisampled buffer and
// resolves that to the window, where ReadPixels can take the finished frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/ShapeMesh.h"
#include "platform/desktop/gl/VatRenderer.h"

class DrawList;
class GlyphAtlas;

class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Needs a current GLES 3 context. False with the reason (a shader the driver refused).
    bool Init(std::string& error);
    // Draws into the window's back buffer, width x height pixels.
    void Draw(const DrawList& list, GlyphAtlas* font, int width, int height);
    // The last drawn frame, RGBA rows from the top, into `out`.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& out) const;

private:
    void EnsureTarget(int width, int height);
    void UploadAtlas(GlyphAtlas& font);

    unsigned shapeProgram = 0, uiProgram = 0;
    std::array<unsigned, ShapeMesh::MeshCount> meshVao{}, meshVbo{}, instanceVbo{};
    std::array<int, ShapeMesh::MeshCount> meshVertices{};
    std::array<std::size_t, ShapeMesh::MeshCount> instanceRoom{};
    unsigned uiVao = 0, uiVbo = 0, worldVao = 0, worldVbo = 0;
    std::size_t uiRoom = 0, worldRoom = 0;
    unsigned atlasTexture = 0;
    int atlasVersion = -1;
    unsigned fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int targetWidth = 0, targetHeight = 0, samples = 0;
    // Uniform places.
    int uViewProj = -1, uEye = -1, uTime = -1, uSunDir = -1, uSky = -1, uGround = -1, uFog = -1;
    int uUiMatrix = -1, uUiAtlas = -1;
    VatRenderer animated;  // the baked meshes the GPU animates
};
