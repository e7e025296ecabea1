// GlRenderer: the shapes are lit in one program (sun, sky ambient, fog, moving water,
// soft shadow discs, glowing effects), the UI and text in another (rounded panels, round
// icons and distance-field glyphs, all edges smoothed by screen-space derivatives).
#include "platform/desktop/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/desktop/DrawList.h"
#include "platform/desktop/GlyphAtlas.h"

namespace {

// Locations 0 and 1 step per vertex, while 2 to 7 step per instance through the divisors set in
// Init. A matrix does not fit one location, so the model arrives as four columns and is put
// together here. vLocal is the mesh's own xz before the model matrix, so the shadow's falloff
// keeps its shape however far the disc is scaled.
const char* ShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec2 vLocal;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = iColor;
    vEmission = iEmission;
    vLocal = aPosition.xz;
    gl_Position = uViewProj * world;
}
)";

const char* ShapeFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec2 vLocal;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uSunDir;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    int surface = int(vEmission.w + 0.5);
    if (surface == 2) {
        float r = length(vLocal) * 2.0;
        fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.15, 1.0, r)));
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb;
    if (surface == 1) {
        vec2 p = vWorld.xz;
        float t = uTime;
        vec2 slope = vec2(0.10 * cos(p.x * 1.3 + t * 1.1) + 0.05 * cos((p.x + p.y) * 2.9 + t * 2.0),
                          0.10 * cos(p.y * 1.7 - t * 1.3) + 0.05 * cos((p.x + p.y) * 2.9 + t * 2.0));
        n = normalize(vec3(slope.x, 1.0, slope.y));
        base *= 0.94 + 0.06 * sin(p.x * 3.1 - p.y * 2.3 + t * 1.7);
    }
    float sun = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient * 0.6 + sun * 0.7 * vec3(1.0, 0.97, 0.9));
    if (surface == 1) {
        vec3 toEye = normalize(uEye - vWorld);
        vec3 h = normalize(toEye + uSunDir);
        lit += vec3(pow(max(dot(n, h), 0.0), 80.0) * 0.7);
    }
    if (surface == 3) lit = base * (0.9 + 0.4 * sun);
    lit += vEmission.rgb;
    float d = distance(uEye, vWorld);
    float fog = smoothstep(85.0, 260.0, d) * 0.85;
    fragColor = vec4(mix(lit, uFog, fog), vColor.a);
}
)";

// One program serves both world text and UI; only uMatrix differs between the two draws. vLocal is
// interpolated across the quad as an offset from its centre, which together with vHalf lets the
// fragment shader work out distances to the edges without knowing where the quad stands.
const char* UiVertex = R"(#version 300 es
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

// vStyle.x picks the fill and vStyle.y is the corner radius. Distances are negative inside a
// shape, and Cover turns them into alpha over about a pixel on each side of zero. For a panel with
// half size 50 x 20 and radius 10, the point (50, 0) gives 0, on the edge, while the corner (50,
// 20) gives 4.1 and is cut away. Radius 0 skips the smoothing, so the quad is covered right to its
// border. Glyphs read a distance from the atlas with the outline at 0.5. The floor on hs prevents
// a division by zero for an empty quad.
const char* UiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in vec2 vUv;
in vec2 vStyle;
uniform sampler2D uAtlas;
out vec4 fragColor;
float Cover(float dist) {
    float aa = max(fwidth(dist), 1e-4);
    return 1.0 - smoothstep(-aa, aa, dist);
}
float Ellipse(vec2 p, vec2 centre, vec2 radius) {
    vec2 q = (p - centre) / radius;
    return (length(q) - 1.0) * min(radius.x, radius.y);
}
void main() {
    int fill = int(vStyle.x + 0.5);
    vec3 color = vColor.rgb;
    float alpha = 1.0;
    vec2 hs = max(vHalf, vec2(1e-4));
    if (fill == 2) {
        float d = texture(uAtlas, vUv).r;
        float aa = max(fwidth(d) * 0.7, 1e-3);
        alpha = smoothstep(0.5 - aa, 0.5 + aa, d);
    } else if (fill == 0) {
        float r = min(vStyle.y, min(hs.x, hs.y));
        vec2 q = abs(vLocal) - hs + vec2(r);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        alpha = r > 0.0 ? Cover(dist) : 1.0;
        color *= 0.92 + 0.08 * (vLocal.y / hs.y * 0.5 + 0.5);
    } else if (fill == 1 || fill == 4) {
        float s = min(hs.x, hs.y);
        float dist = length(vLocal) - s;
        alpha = Cover(dist);
        if (fill == 4) {
            float ring = abs(length(vLocal) - s * 0.68) - s * 0.07;
            color = mix(color, color * 0.7, Cover(ring));
            color = mix(color * 0.8, color, smoothstep(-s, s, vLocal.y));
        }
    } else {
        // A fish seen from the side, facing left: a body, a tail, an eye.
        vec2 p = vLocal / hs;
        float s = min(hs.x, hs.y);
        float body = Ellipse(p, vec2(-0.12, 0.0), vec2(0.68, 0.46));
        float tailX = p.x - 0.5;
        float tail = max(max(-tailX, tailX - 0.45), abs(p.y) - tailX * 1.1);
        float shape = min(body, tail) * s;
        alpha = Cover(shape);
        float eye = Ellipse(p, vec2(-0.5, 0.1), vec2(0.08, 0.08)) * s;
        color = mix(color, vec3(0.08), Cover(eye));
        color *= 0.85 + 0.15 * smoothstep(-0.5, 0.5, p.y);
    }
    fragColor = vec4(color, vColor.a * alpha);
}
)";

// Returns the shader's name, or 0 with `error` filled. GL never hands out 0 as a shader name, so
// it can stand for failure; on that path the shader is already deleted and the caller has nothing
// to free.
unsigned Compile(unsigned kind, const char* source, std::string& error) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed first, so a driver that writes no log still leaves a valid empty string; a longer
        // log is cut to fit.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds a program from two sources, or returns 0 with the text of the first step that failed.
// Every way out frees what was made before it, so the caller only ever owns the finished program.
unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader belongs to no program yet, so it has to be freed here.
        glDeleteShader(vs);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL keeps it until the program lets go of it. This
    // way the program's own deletion is enough later, on the failed path below too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer takes its pointer argument as
// a byte offset into that buffer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Uploads `bytes` into the buffer, growing it when it has too little room.
void Upload(unsigned vbo, const void* data, std::size_t bytes, std::size_t& room) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // `room` must be the current size of this very buffer, so each buffer has its own. Doubling
    // keeps growth rare: with room for 1000 bytes, a request for 1200 makes 2000 and one for 5000
    // makes 5000. The buffer keeps its name when its storage is replaced, so vertex arrays that
    // point at it stay valid.
    if (bytes > room) {
        room = std::max(bytes, room * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(room), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Records the layout into whichever vertex array is bound, reading from whichever array buffer is
// bound, so both bindings must be made before the call. The locations must match those in
// UiVertex.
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

// Needs the GL context to be current still, since every call here goes to it.
GlRenderer::~GlRenderer() {
    // The shape program is the first thing Init makes, so without it there is nothing to delete.
    // If Init stopped later, the names it never reached are still 0, which the GL delete calls
    // ignore.
    if (!shapeProgram) return;
    glDeleteProgram(shapeProgram);
    glDeleteProgram(uiProgram);
    glDeleteVertexArrays(ShapeMesh::MeshCount, meshVao.data());
    glDeleteBuffers(ShapeMesh::MeshCount, meshVbo.data());
    glDeleteBuffers(ShapeMesh::MeshCount, instanceVbo.data());
    glDeleteVertexArrays(1, &uiVao);
    glDeleteVertexArrays(1, &worldVao);
    glDeleteBuffers(1, &uiVbo);
    glDeleteBuffers(1, &worldVbo);
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
}

// Programs come first, so a refused shader returns before any vertex array, buffer or texture of
// this class is made. What was made by then is left to the destructor.
bool GlRenderer::Init(std::string& error) {
    shapeProgram = Link(ShapeVertex, ShapeFragment, error);
    if (!shapeProgram) return false;
    uiProgram = Link(UiVertex, UiFragment, error);
    if (!uiProgram) return false;
    if (!animated.Init(error)) return false;
    // A uniform the linker dropped as unused gives -1, and setting location -1 is silently
    // ignored, so the results need no check.
    uViewProj = glGetUniformLocation(shapeProgram, "uViewProj");
    uEye = glGetUniformLocation(shapeProgram, "uEye");
    uTime = glGetUniformLocation(shapeProgram, "uTime");
    uSunDir = glGetUniformLocation(shapeProgram, "uSunDir");
    uSky = glGetUniformLocation(shapeProgram, "uSky");
    uGround = glGetUniformLocation(shapeProgram, "uGround");
    uFog = glGetUniformLocation(shapeProgram, "uFog");
    uUiMatrix = glGetUniformLocation(uiProgram, "uMatrix");
    uUiAtlas = glGetUniformLocation(uiProgram, "uAtlas");

    glGenVertexArrays(ShapeMesh::MeshCount, meshVao.data());
    glGenBuffers(ShapeMesh::MeshCount, meshVbo.data());
    glGenBuffers(ShapeMesh::MeshCount, instanceVbo.data());
    using I = DrawList::Instance;
    // Each mesh gets one vertex array over two buffers: fixed vertices filled here and instances
    // streamed by Draw. The vertex array remembers which buffer each attribute reads, so Draw only
    // has to bind the array.
    for (int m = 0; m < ShapeMesh::MeshCount; ++m) {
        const ShapeMesh mesh = ShapeMesh::Build(m);
        meshVertices[m] = static_cast<int>(mesh.vertices.size());
        glBindVertexArray(meshVao[m]);
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo[m]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        const auto vs = static_cast<GLsizei>(sizeof(ShapeMesh::Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs,
                              Offset(offsetof(ShapeMesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs,
                              Offset(offsetof(ShapeMesh::Vertex, normal)));
        // Attributes 0 and 1 took their buffer when their pointers were set, so binding another
        // one here does not move them.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo[m]);
        const auto is = static_cast<GLsizei>(sizeof(I));
        // Column c goes to location 2 + c and starts 16 * c bytes into the matrix: column 2 is
        // location 4 at byte 32.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, is,
                                  Offset(offsetof(I, model) + sizeof(glm::vec4) * c));
            // Divisor 1 steps the attribute once per instance; without it each vertex would take
            // the next instance's data.
            glVertexAttribDivisor(2 + c, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, is, Offset(offsetof(I, color)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, is, Offset(offsetof(I, emission)));
        glVertexAttribDivisor(7, 1);
    }
    // World text and UI share a layout but have separate buffers, so each grows to its own size
    // and neither overwrites the other within a frame.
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
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Only level 0 is ever uploaded. The default minifying filter expects mipmaps, and with it the
    // texture would count as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One texel of distance 0 lies wholly outside any glyph, so until a font is uploaded the
    // sampler has a valid texture and glyph quads come out fully transparent.
    const std::uint8_t blank = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Four samples at most; asking for more than the driver's maximum is an error and would leave
    // the buffers without storage.
    samples = std::min(4, static_cast<int>(maxSamples));
    return true;
}

// Makes the multisampled target on first use and gives it new storage when the size changes. The
// names stay the same, so a resize leaks nothing, and a frame of unchanged size returns at once.
void GlRenderer::EnsureTarget(int width, int height) {
    if (fbo && width == targetWidth && height == targetHeight) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    targetWidth = width;
    targetHeight = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // Colour and depth must have the same sample count and size, or the framebuffer is incomplete
    // and nothing is drawn.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
}

// Sends the whole atlas again whenever the font's version differs from the last one sent.
// atlasVersion starts at -1.
void GlRenderer::UploadAtlas(GlyphAtlas& font) {
    if (font.Version() == atlasVersion) return;
    atlasVersion = font.Version();
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Rows are one byte per pixel with no padding, while GL assumes rows padded to four bytes
    // unless told otherwise.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::AtlasSize, GlyphAtlas::AtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.Pixels().data());
}

// The order matters: shapes and baked meshes fill the depth buffer, world text is tested against
// it, the UI goes over everything without a test, and the finished picture is then resolved to the
// window.
void GlRenderer::Draw(const DrawList& list, GlyphAtlas* font, int width, int height) {
    // A window without area, such as a minimised one, cannot have a usable render target.
    if (width <= 0 || height <= 0) return;
    EnsureTarget(width, height);
    if (font && font->Loaded()) UploadAtlas(*font);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    const glm::vec4 sky = list.clearColor;
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClearDepthf(1.0f);
    // Clearing depth obeys the depth mask, so the passes below that turn the mask off must turn it
    // on again before the next frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: a source alpha of 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.75, and the frame would carry
    // holes in its alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);

    const glm::mat4 viewProj = list.projection * list.view;
    // The inverse of the view matrix places the camera in the world, and its fourth column is the
    // eye's position.
    const glm::vec3 eye = glm::vec3(glm::inverse(list.view)[3]);
    glUseProgram(shapeProgram);
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uEye, 1, glm::value_ptr(eye));
    glUniform1f(uTime, list.seconds);
    // Points from the scene towards the sun. It must have unit length, because the shader uses its
    // dot product with the normal directly as brightness.
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.4f));
    glUniform3fv(uSunDir, 1, glm::value_ptr(sun));
    const glm::vec3 skyLight = glm::mix(glm::vec3(sky), glm::vec3(0.75f, 0.85f, 1.0f), 0.5f);
    glUniform3f(uSky, skyLight.x, skyLight.y, skyLight.z);
    glUniform3f(uGround, 0.45f, 0.42f, 0.38f);
    const glm::vec3 fog = glm::mix(glm::vec3(sky), glm::vec3(1.0f), 0.25f);
    glUniform3fv(uFog, 1, glm::value_ptr(fog));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (int m = 0; m < ShapeMesh::MeshCount; ++m) {
        const auto& batch = list.instances[static_cast<std::size_t>(m)];
        if (batch.empty()) continue;
        const bool shadows = m == ShapeMesh::ShadowDisc;
        // Shadows lie on what is below them without hiding each other.
        glDepthMask(shadows ? GL_FALSE : GL_TRUE);
        if (shadows) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull the discs towards the viewer in depth, so they do not flicker
            // against the floor they lie almost in.
            glPolygonOffset(-1.0f, -4.0f);
        }
        Upload(instanceVbo[m], batch.data(), batch.size() * sizeof(DrawList::Instance),
               instanceRoom[m]);
        glBindVertexArray(meshVao[m]);
        glDrawArraysInstanced(GL_TRIANGLES, 0, meshVertices[m], static_cast<GLsizei>(batch.size()));
        if (shadows) glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // The shadow batch may have been the last one drawn and left the mask off, and the passes that
    // follow need it on.
    glDepthMask(GL_TRUE);
    // The baked meshes get the same eye, sun, sky, ground and fog as the shapes, so both look lit
    // by one light. The ground colour is written out twice, here and at uGround, and must be
    // changed in both places.
    animated.Draw(list.animated, viewProj,
                  {eye, sun, skyLight, glm::vec3(0.45f, 0.42f, 0.38f), fog});

    glUseProgram(uiProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glUniform1i(uUiAtlas, 0);
    if (!list.worldText.empty()) {
        // World text is hidden by nearer shapes but writes no depth itself; otherwise the
        // transparent part of one glyph's quad could hide another glyph behind it.
        glDepthMask(GL_FALSE);
        glUniformMatrix4fv(uUiMatrix, 1, GL_FALSE, glm::value_ptr(viewProj));
        Upload(worldVbo, list.worldText.data(), list.worldText.size() * sizeof(DrawList::UiVertex),
               worldRoom);
        glBindVertexArray(worldVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.worldText.size()));
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    if (!list.ui.empty()) {
        // Pixels, origin bottom-left, as the UI lays itself out.
        const glm::mat4 pixels(glm::vec4(2.0f / width, 0, 0, 0), glm::vec4(0, 2.0f / height, 0, 0),
                               glm::vec4(0, 0, 1, 0), glm::vec4(-1, -1, 0, 1));
        // At 1280 x 720 the pixel (1280, 360) lands at 2 / 1280 * 1280 - 1 = 1 across and 2 / 720
        // * 360 - 1 = 0 up, the middle of the right edge.
        glUniformMatrix4fv(uUiMatrix, 1, GL_FALSE, glm::value_ptr(pixels));
        Upload(uiVbo, list.ui.data(), list.ui.size() * sizeof(DrawList::UiVertex), uiRoom);
        glBindVertexArray(uiVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.ui.size()));
    }
    glBindVertexArray(0);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // This copy also resolves the samples, and for a multisampled source GL ES requires both
    // rectangles to be the same.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Call it after Draw with the same size and before the buffers are swapped, because a swap leaves
// the back buffer's contents undefined.
void GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> rows(out.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first. With height 3, output row 0 takes row 2 and output row 2
    // takes row 0; the second buffer keeps rows from being overwritten before they are read.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    out.data() + static_cast<std::size_t>(y) * stride);
}
