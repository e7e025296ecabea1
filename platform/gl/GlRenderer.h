// GlRenderer: draws a DrawList with OpenGL ES 3.0 (the shaders are GLSL ES 3.00, which
// WebGL 2 takes as they are): one instanced draw per non-empty batch, one for world text
// and one for the UI. The 3D picture is drawn into its own multisampled buffer (4x unless
// asked otherwise) and resolved to the window; the UI, whose edges smooth themselves, is
// drawn over it there at one sample a pixel, and ReadPixels takes the finished frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/draw/ShapeMesh.h"
#include "platform/gl/VatRenderer.h"

class GlyphAtlas;

class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    static constexpr int DefaultSamples = 4;
    // Asks for DefaultSamples on a graphics card and none on a software renderer, which
    // spends most of a frame on four samples a pixel (clearing, resolving, testing).
    static constexpr int AutomaticSamples = -1;

    // Needs a current GLES 3 context. False with the reason (a shader the driver refused).
    // `samples` per pixel of the 3D picture: 0 or 1 draws it without multisampling; more
    // than the driver offers takes its most.
    bool Init(std::string& error, int samples = AutomaticSamples);
    // Mesa's llvmpipe and softpipe, SwiftShader: the picture is drawn by the processor.
    static bool IsSoftwareRenderer(const std::string& rendererName);
    // The samples per pixel in use, and the driver's name (GL_RENDERER).
    int Samples() const { return samples; }
    const std::string& RendererName() const { return rendererName; }
    // Draws into the window's back buffer, width x height pixels.
    void Draw(const DrawList& list, GlyphAtlas* font, int width, int height);
    // The last drawn frame, RGBA rows from the top, into `out`.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& out) const;

private:
    void EnsureTarget(int width, int height);
    void UploadAtlas(GlyphAtlas& font);

    // One shape program per surface kind, with its uniforms' places.
    struct ShapeProgram {
        unsigned id = 0;
        int viewProj = -1, eye = -1, time = -1, sunDir = -1, sky = -1, ground = -1, fog = -1;
    };
    enum { LitProgram, WaterProgram, ShadowProgram, ProgramCount };

    std::array<ShapeProgram, ProgramCount> shapePrograms{};
    unsigned uiProgram = 0;
    std::array<unsigned, ShapeMesh::MeshCount> meshVbo{};
    std::array<int, ShapeMesh::MeshCount> meshVertices{};
    std::array<unsigned, DrawList::BatchCount> batchVao{}, instanceVbo{};
    std::array<std::size_t, DrawList::BatchCount> instanceRoom{};
    unsigned uiVao = 0, uiVbo = 0, worldVao = 0, worldVbo = 0;
    std::size_t uiRoom = 0, worldRoom = 0;
    unsigned atlasTexture = 0;
    int atlasVersion = -1;
    unsigned fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int targetWidth = 0, targetHeight = 0, samples = 0;
    std::string rendererName;
    int uUiMatrix = -1, uUiAtlas = -1;
    VatRenderer animated;  // the baked meshes the GPU animates
};
