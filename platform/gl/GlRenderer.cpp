// GlRenderer: the shapes are lit by three programs (lit and glowing shapes with sun, sky
// ambient and fog; the moving water; the soft shadow discs), the UI and text by another
// (rounded panels, round icons and distance-field glyphs, all edges smoothed by
// screen-space derivatives).
#include "platform/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/draw/DrawList.h"
#include "platform/draw/GlyphAtlas.h"
#include "platform/gl/GlProgram.h"

namespace {

// The shapes' programs share one vertex stage, made three ways by a define. Opaque and
// glowing shapes are lit per vertex (a software renderer shades every pixel of the
// screen, so the pixel stage keeps to the fog); the water shades its moving waves per
// pixel; the shadows are soft discs. Separate programs rather than one with branches:
// a SIMD rasteriser runs every branch for every pixel.
const char* ShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vColor;
#ifdef SHADOW
out vec2 vLocal;
#else
out vec3 vWorld;
#endif
#ifdef WATER
out vec3 vEmission;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
#ifdef SHADOW
    vLocal = aPosition.xz;
    vColor = iColor;
#else
    vWorld = world.xyz;
#ifdef WATER
    vColor = iColor;
    vEmission = iEmission.rgb;
#else
    vec3 n = normalize(mat3(model) * aNormal);
    float sun = max(dot(n, uSunDir), 0.0);
    vec3 lit;
    if (iEmission.w > 2.5) {
        lit = iColor.rgb * (0.9 + 0.4 * sun);  // a glow shines whatever its side
    } else {
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        lit = iColor.rgb * (ambient * 0.6 + sun * 0.7 * vec3(1.0, 0.97, 0.9));
    }
    vColor = vec4(lit + iEmission.rgb, iColor.a);
#endif
#endif
}
)";

// Built with the same defines as the vertex stage, so that the inputs match its outputs. A shadow
// is darkest within 0.075 of the disc's centre and gone at its rim, 0.5, where r reaches 1. A wave
// is 1 at y = 0.5, -1 at y = -0.5 and zero at both ends, so it repeats without a jump. Fog starts
// 85 units from the eye and stops growing at 260, where it covers 85 percent of the colour;
// halfway, at 172.5, it covers 42.5 percent.
const char* ShapeFragment = R"(
precision highp float;
in vec4 vColor;
#ifdef SHADOW
in vec2 vLocal;
#else
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFog;
#endif
#ifdef WATER
in vec3 vEmission;
uniform float uTime;
uniform vec3 uSunDir;
uniform vec3 uSky;
uniform vec3 uGround;
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOW
    float r = length(vLocal) * 2.0;
    fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.15, 1.0, r)));
#else
    vec3 toEye = uEye - vWorld;
    float d = length(toEye);
#ifdef WATER
    // Four travelling waves, each a parabola standing in for a sine (smooth enough for
    // ripples and far cheaper on a software rasteriser): two tilt the surface, one
    // crosses them, one shades the colour.
    vec2 p = vWorld.xz;
    vec4 phase = vec4(p.x * 1.3 + uTime * 1.1, p.y * 1.7 - uTime * 1.3,
                      (p.x + p.y) * 2.9 + uTime * 2.0, p.x * 3.1 - p.y * 2.3 + uTime * 1.7);
    vec4 y = fract(phase * 0.15915494) * 2.0 - 1.0;
    vec4 wave = 4.0 * y * (1.0 - abs(y));
    vec3 n = normalize(vec3(0.10 * wave.x + 0.05 * wave.z, 1.0, 0.10 * wave.y + 0.05 * wave.z));
    vec3 base = vColor.rgb * (0.94 + 0.06 * wave.w);
    float sun = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient * 0.6 + sun * 0.7 * vec3(1.0, 0.97, 0.9));
    // The sun's glint: the half vector's cosine to the 80th power, by squaring.
    float s = max(dot(n, normalize(toEye / d + uSunDir)), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    lit += vec3(s64 * s16 * 0.7) + vEmission;
#else
    vec3 lit = vColor.rgb;
#endif
    float fog = smoothstep(85.0, 260.0, d) * 0.85;
    fragColor = vec4(mix(lit, uFog, fog), vColor.a);
#endif
}
)";

// Serves both the text in the world and the flat UI; only uMatrix differs between the two. The
// locations have to agree with UiAttributes. The style pair carries the fill's number, which the
// pixel stage rounds to an int, and the corner radius.
const char* UiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec2 aStyle;
uniform mat4 uMatrix;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vColor;
out vec2 vUv;
out vec2 vStyle;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vColor = aColor;
    vUv = aUv;
    vStyle = aStyle;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Every fill's distance is worked out and the right one chosen, with one derivative and
// one smoothing for the edge: a SIMD rasteriser runs every branch anyway, so sharing the
// work is what keeps a UI pixel cheap.
const char* UiFragment = R"(
precision highp float;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in vec2 vUv;
in vec2 vStyle;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    int fill = int(vStyle.x + 0.5);
    bool round = fill == 1 || fill == 4, glyph = fill == 2, fish = fill == 3;
    vec2 hs = max(vHalf, vec2(1e-4));
    float s = min(hs.x, hs.y);
    // Panels, and circles as boxes rounded all the way.
    float r = round ? s : min(vStyle.y, s);
    vec2 q = abs(vLocal) - hs + vec2(r);
    float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    // A fish seen from the side, facing left: a body, a tail, an eye.
    vec2 p = vLocal / hs;
    float body = (length((p - vec2(-0.12, 0.0)) / vec2(0.68, 0.46)) - 1.0) * 0.46;
    float tailX = p.x - 0.5;
    float tail = max(max(-tailX, tailX - 0.45), abs(p.y) - tailX * 1.1);
    float eye = (length(p - vec2(-0.5, 0.1)) - 0.08) * s;
    float sdf = 0.5 - texture(uAtlas, vUv).r;
    float dist = glyph ? sdf : fish ? min(body, tail) * s : box;
    float aa = max(fwidth(dist) * (glyph ? 0.7 : 1.0), 1e-4);
    // Square panels (the fade among them) cover their pixels to the edge.
    float alpha = fill == 0 && r <= 0.0 ? 1.0 : 1.0 - smoothstep(-aa, aa, dist);
    // The coin's ring and the fish's eye, darker.
    float mark = fill == 4 ? abs(box + s * 0.32) - s * 0.07 : fish ? eye : 1.0e4;
    float marked = 1.0 - smoothstep(-aa, aa, mark);
    vec3 color = mix(vColor.rgb, fish ? vec3(0.08) : vColor.rgb * 0.7, marked);
    // Lit from above: darker toward the bottom (square panels, the fade, stay flat).
    float below = clamp(0.5 - p.y * 0.5, 0.0, 1.0);
    float shade = fill == 0 ? (r > 0.0 ? 0.08 : 0.0) : round ? 0.2 : fish ? 0.15 : 0.0;
    color *= 1.0 - below * shade;
    fragColor = vec4(color, vColor.a * alpha);
}
)";

// Both stages get the version line and `defines` before their source.
unsigned Link(const char* vertex, const char* fragment, const char* defines, std::string& error) {
    // GLSL ES wants the version line before anything else, so the defines go after it and the
    // sources carry no version of their own. Both stages share one head, which keeps their SHADOW
    // and WATER branches in step.
    const std::string head = std::string("#version 300 es\n") + defines;
    return GlProgram::Link(head + vertex, head + fragment, "a shader", error);
}

// While an array buffer is bound, GL reads the pointer argument of an attribute as a byte offset
// into that buffer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Uploads `bytes` into the buffer, growing it when it has too little room.
void Upload(unsigned vbo, const void* data, std::size_t bytes, std::size_t& room) {
    // The buffer stays bound afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > room) {
        // At least doubling keeps a slowly growing list from reallocating at every step: with room
        // for 100 bytes, a need of 120 makes it 200 and a need of 500 makes it 500.
        room = std::max(bytes, room * 2);
        // Null data only reserves the room. The old contents are lost, which does no harm because
        // each upload starts again from byte 0.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(room), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Writes into the vertex array that is bound and takes its data from the array buffer that is
// bound, so the caller binds both first. The numbers are the locations declared in UiVertex.
void UiAttributes() {
    using V = DrawList::UiVertex;
    const auto stride = static_cast<GLsizei>(sizeof(V));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(V, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(V, half)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(V, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(V, uv)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(V, style)));
}

}  // namespace

GlRenderer::~GlRenderer() {
    if (!uiProgram) return;
    for (const ShapeProgram& program : shapePrograms) glDeleteProgram(program.id);
    glDeleteProgram(uiProgram);
    glDeleteVertexArrays(DrawList::BatchCount, batchVao.data());
    glDeleteBuffers(ShapeMesh::MeshCount, meshVbo.data());
    glDeleteBuffers(DrawList::BatchCount, instanceVbo.data());
    glDeleteVertexArrays(1, &uiVao);
    glDeleteVertexArrays(1, &worldVao);
    glDeleteBuffers(1, &uiVbo);
    glDeleteBuffers(1, &worldVbo);
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    // The framebuffer and its two buffers are made by EnsureTarget, and only when multisampling is
    // on, so they may not exist.
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
}

// Needs a current GL context and has to succeed before Draw is called. It stops at the first
// program that fails, with the reason in error. A negative wantSamples leaves the choice to the
// renderer; 0 and 1 both turn multisampling off.
bool GlRenderer::Init(std::string& error, int wantSamples) {
    // The order has to agree with LitProgram, WaterProgram and ShadowProgram, the indices by which
    // Draw picks a program.
    const char* defines[ProgramCount] = {"", "#define WATER\n", "#define SHADOW\n"};
    for (int k = 0; k < ProgramCount; ++k) {
        ShapeProgram& program = shapePrograms[static_cast<std::size_t>(k)];
        program.id = Link(ShapeVertex, ShapeFragment, defines[k], error);
        if (!program.id) return false;
        // A uniform that a variant does not use gets location -1, and GL ignores values set there.
        // Draw can therefore set the same list for each program, though the shadows, for one, have
        // no use for the eye or the time.
        program.viewProj = glGetUniformLocation(program.id, "uViewProj");
        program.eye = glGetUniformLocation(program.id, "uEye");
        program.time = glGetUniformLocation(program.id, "uTime");
        program.sunDir = glGetUniformLocation(program.id, "uSunDir");
        program.sky = glGetUniformLocation(program.id, "uSky");
        program.ground = glGetUniformLocation(program.id, "uGround");
        program.fog = glGetUniformLocation(program.id, "uFog");
    }
    uiProgram = Link(UiVertex, UiFragment, "", error);
    if (!uiProgram) return false;
    if (!animated.Init(error)) return false;
    uUiMatrix = glGetUniformLocation(uiProgram, "uMatrix");
    uUiAtlas = glGetUniformLocation(uiProgram, "uAtlas");

    // One buffer per mesh and not per batch: batches that show the same shape in different
    // surfaces can share it through BatchMesh.
    glGenBuffers(ShapeMesh::MeshCount, meshVbo.data());
    for (int m = 0; m < ShapeMesh::MeshCount; ++m) {
        const ShapeMesh mesh = ShapeMesh::Build(m);
        // The vertices themselves are dropped after the upload; the count is kept because Draw
        // needs it.
        meshVertices[static_cast<std::size_t>(m)] = static_cast<int>(mesh.vertices.size());
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo[static_cast<std::size_t>(m)]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
    }
    // A vertex array per batch: its mesh's vertices and its own instances.
    glGenVertexArrays(DrawList::BatchCount, batchVao.data());
    glGenBuffers(DrawList::BatchCount, instanceVbo.data());
    using I = DrawList::Instance;
    for (int batch = 0; batch < DrawList::BatchCount; ++batch) {
        const auto b = static_cast<std::size_t>(batch);
        glBindVertexArray(batchVao[b]);
        // An attribute pointer remembers the buffer bound when it is set. So the mesh is bound for
        // locations 0 and 1, and the batch's instances for 2 to 7.
        glBindBuffer(GL_ARRAY_BUFFER,
                     meshVbo[static_cast<std::size_t>(DrawList::BatchMesh(batch))]);
        const auto vs = static_cast<GLsizei>(sizeof(ShapeMesh::Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs,
                              Offset(offsetof(ShapeMesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs,
                              Offset(offsetof(ShapeMesh::Vertex, normal)));
        // The pointers below keep this buffer's name, not its storage, so Upload may enlarge it
        // later without setting them again.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo[b]);
        const auto is = static_cast<GLsizei>(sizeof(I));
        // A matrix attribute fills four locations, one per column. Column 2 goes to location 4 and
        // starts 32 bytes into the model.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, is,
                                  Offset(offsetof(I, model) + sizeof(glm::vec4) * c));
            // Moves on once per instance; without it each vertex of a shape would read another
            // instance's matrix.
            glVertexAttribDivisor(2 + c, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, is, Offset(offsetof(I, color)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        // The fourth float is not light: the lit vertex stage compares it with 2.5 to tell a glow
        // from an ordinary shape.
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, is, Offset(offsetof(I, emission)));
        glVertexAttribDivisor(7, 1);
    }
    // The UI and the text in the world share a layout but have a buffer each, so each grows to its
    // own need.
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    UiAttributes();
    glGenVertexArrays(1, &worldVao);
    glGenBuffers(1, &worldVbo);
    glBindVertexArray(worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
    UiAttributes();
    // Unbound so that later attribute calls cannot change the last vertex array by accident.
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // The default filter expects mipmaps, and without them the texture would count as incomplete.
    // Linear filtering also gives the glyph shader a smooth distance between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A single zero texel stands in until a font is uploaded. It reads as a distance of 0.5, well
    // outside a glyph's edge, so text drawn without a font is invisible.
    const std::uint8_t blank = 0;
    // The texels are single bytes in rows without padding, while GL assumes rows aligned to four
    // bytes by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which a std::string must not be built from.
    rendererName = name ? name : "";
    if (wantSamples < 0) wantSamples = IsSoftwareRenderer(rendererName) ? 0 : DefaultSamples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4.
    samples = std::clamp(wantSamples, 0, static_cast<int>(maxSamples));
    // One sample smooths nothing but would still cost the extra target and the copy. Zero is the
    // value EnsureTarget and Draw test for drawing straight into the window.
    if (samples == 1) samples = 0;
    return true;
}

bool GlRenderer::IsSoftwareRenderer(const std::string& name) {
    // The name is searched and not compared whole, because drivers put versions and other details
    // around it. Case matters, and an empty name counts as hardware.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Makes the multisampled target at the first Draw that needs it and keeps it until the size
// changes.
void GlRenderer::EnsureTarget(int width, int height) {
    if (samples == 0) return;  // the window's own buffer is drawn into
    if (fbo && width == targetWidth && height == targetHeight) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    targetWidth = width;
    targetHeight = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // New storage replaces the old under the same name, so a resize makes no new objects. Colour
    // and depth must have the same size and sample count, or the framebuffer is not complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
}

void GlRenderer::UploadAtlas(GlyphAtlas& font) {
    // The version spares an upload in frames where the atlas has not changed.
    if (font.Version() == atlasVersion) return;
    atlasVersion = font.Version();
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole image is given again and not just a part, because the first upload also has to
    // replace the one-texel placeholder with the atlas's full size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::AtlasSize, GlyphAtlas::AtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.Pixels().data());
}

// Paints one frame in a fixed order: the batches, the animated meshes, the text in the world, the
// copy into the window, then the UI. The font may be null; the atlas then stays as it was.
void GlRenderer::Draw(const DrawList& list, GlyphAtlas* font, int width, int height) {
    // A minimised window can have no size, and the pixel matrix further down divides by both
    // sides.
    if (width <= 0 || height <= 0) return;
    EnsureTarget(width, height);
    if (font && font->Loaded()) UploadAtlas(*font);
    glBindFramebuffer(GL_FRAMEBUFFER, samples ? fbo : 0);
    glViewport(0, 0, width, height);
    const glm::vec4 sky = list.clearColor;
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, so with writing off the last frame's depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Alpha has factors of its own so that the picture stays opaque: 0.5 drawn over 1 gives 0.5 +
    // 1 * 0.5 = 1, where the colour's factors would give 0.75 and leave a half-clear spot in
    // pictures read back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes too, so of two surfaces at the same depth the later one shows.
    glDepthFunc(GL_LEQUAL);

    const glm::mat4 viewProj = list.projection * list.view;
    // The view matrix takes the world to the camera, so the last column of its inverse is where
    // the camera stands.
    const glm::vec3 eye = glm::vec3(glm::inverse(list.view)[3]);
    // Points from the ground toward the sun, as the shaders take its dot product with the normal.
    // They do not normalise it themselves, so it is done here.
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.4f));
    const glm::vec3 skyLight = glm::mix(glm::vec3(sky), glm::vec3(0.75f, 0.85f, 1.0f), 0.5f);
    // The fog is the clear colour moved a quarter of the way to white, so far shapes fade into
    // something close to the background.
    const glm::vec3 fog = glm::mix(glm::vec3(sky), glm::vec3(1.0f), 0.25f);
    // Matches no program, so the first batch with instances sets one up. Batches are drawn by
    // rising index, and that order decides what blends over what.
    int current = -1;
    for (int batch = 0; batch < DrawList::BatchCount; ++batch) {
        const auto& instances = list.instances[static_cast<std::size_t>(batch)];
        if (instances.empty()) continue;
        const DrawList::Surface surface = DrawList::BatchSurface(batch);
        const int kind = surface == DrawList::Surface::Water    ? WaterProgram
                         : surface == DrawList::Surface::Shadow ? ShadowProgram
                                                                : LitProgram;
        // Uniforms belong to a program and hold for the whole frame, so neighbouring batches of
        // the same kind need them only once.
        if (kind != current) {
            current = kind;
            const ShapeProgram& p = shapePrograms[static_cast<std::size_t>(kind)];
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(p.eye, 1, glm::value_ptr(eye));
            glUniform1f(p.time, list.seconds);
            glUniform3fv(p.sunDir, 1, glm::value_ptr(sun));
            glUniform3fv(p.sky, 1, glm::value_ptr(skyLight));
            glUniform3f(p.ground, 0.45f, 0.42f, 0.38f);
            glUniform3fv(p.fog, 1, glm::value_ptr(fog));
        }
        // Opaque shapes and water write depth unblended; shadows and glows blend over
        // them without hiding each other, the shadows lifted onto what they lie on.
        const bool seeThrough =
            surface == DrawList::Surface::Shadow || surface == DrawList::Surface::Glow;
        if (seeThrough) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (surface == DrawList::Surface::Shadow) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull the disc's depth toward the viewer. Without that, a disc lying
            // in the plane of the ground would flicker against it.
            glPolygonOffset(-1.0f, -4.0f);
        }
        const auto b = static_cast<std::size_t>(batch);
        // Filled before the vertex array is bound. The array already knows this buffer, so what
        // stays bound afterwards does not matter to the draw.
        Upload(instanceVbo[b], instances.data(), instances.size() * sizeof(DrawList::Instance),
               instanceRoom[b]);
        glBindVertexArray(batchVao[b]);
        // One call draws the whole batch: the mesh's vertices are run through once for each
        // instance.
        glDrawArraysInstanced(GL_TRIANGLES, 0,
                              meshVertices[static_cast<std::size_t>(DrawList::BatchMesh(batch))],
                              static_cast<GLsizei>(instances.size()));
        // Switched off at once, or the offset would shift the batches that follow.
        if (surface == DrawList::Surface::Shadow) glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // The baked meshes may be see-through: they blend, and write depth as each one says.
    glEnable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Gets the same light as the shapes. The ground colour is written out a second time, so it has
    // to change together with the one given to uGround above, or the two kinds of mesh would be
    // lit differently.
    animated.Draw(list.animated, viewProj,
                  {eye, sun, skyLight, glm::vec3(0.45f, 0.42f, 0.38f), fog});

    glEnable(GL_BLEND);
    // Text in the world is tested against depth, so shapes in front hide it, but it writes none:
    // the clear corners of a glyph's quad would otherwise hide what is drawn behind them later.
    glDepthMask(GL_FALSE);
    glUseProgram(uiProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // The sampler takes the number of a texture unit, not a texture's id; 0 is the unit made
    // active just above.
    glUniform1i(uUiAtlas, 0);
    if (!list.worldText.empty()) {
        // These vertices are in world space, so they go through the camera like the shapes.
        glUniformMatrix4fv(uUiMatrix, 1, GL_FALSE, glm::value_ptr(viewProj));
        Upload(worldVbo, list.worldText.data(), list.worldText.size() * sizeof(DrawList::UiVertex),
               worldRoom);
        glBindVertexArray(worldVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.worldText.size()));
    }
    glDepthMask(GL_TRUE);
    // From here on the order in the list alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    if (samples) {
        // The 3D picture is done: resolve it into the window, and draw the UI there.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Averages the samples into single pixels. GLES wants equal rectangles when it resolves a
        // multisampled buffer, so no scaling can happen here. Depth is not copied, as the UI does
        // not test it.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        const GLenum done[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        // Tells the driver that the samples are no longer needed, which spares a tile-based GPU
        // from writing them to memory. It has to come after the copy, which still reads them.
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, done);
        // The UI does without the samples, since its shader smooths its own edges.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!list.ui.empty()) {
        // Pixels, origin bottom-left, as the UI lays itself out.
        const glm::mat4 pixels(glm::vec4(2.0f / width, 0, 0, 0), glm::vec4(0, 2.0f / height, 0, 0),
                               glm::vec4(0, 0, 1, 0), glm::vec4(-1, -1, 0, 1));
        // The matrix maps 0 to -1 and the full size to 1: in a window 800 wide, x = 400 lands on
        // 0, the middle. Depth passes through unchanged.
        glUniformMatrix4fv(uUiMatrix, 1, GL_FALSE, glm::value_ptr(pixels));
        Upload(uiVbo, list.ui.data(), list.ui.size() * sizeof(DrawList::UiVertex), uiRoom);
        glBindVertexArray(uiVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.ui.size()));
    }
    glBindVertexArray(0);
}

// Reads the finished window picture, UI included, with the top row first, the order PngFile::Write
// expects. Call it after Draw and before the buffers are swapped, because a swap may leave the
// back buffer undefined.
void GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> rows(out.size());
    // The window's buffer is read even when multisampling is on: Draw has resolved the picture
    // there, and glReadPixels cannot read a multisampled framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rules out padding between rows, which the stride below does not allow for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are turned over: with a height of 3, rows 0, 1
    // and 2 of the result come from 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    out.data() + static_cast<std::size_t>(y) * stride);
}
