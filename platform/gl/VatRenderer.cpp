// VatRenderer: the vertex index is gl_VertexID (an indexed draw gives the index itself),
// so the mesh has no position attribute at all; texelFetch reads the halves exactly.
#include "platform/gl/VatRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/draw/AnimatedDrawList.h"
#include "platform/gl/GlProgram.h"
#include "platform/render/BakedAnimation.h"

namespace {

// Draws each animated batch as one instanced, indexed draw, with the poses read from textures in
// the vertex shader. Init links the program and looks up its uniforms, and Draw does nothing until
// that has succeeded. For each batch Draw asks Upload for the GPU copy of its animation and clip,
// which is made on first use and found again later, then refills that copy's instance buffer and
// draws. Attribute locations 0 to 6 in this shader must match the ones Upload sets up. All of it,
// the destructor included, needs the GL context current.
const char* VatVertex = R"(#version 300 es
layout(location = 0) in vec4 aColor;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iPlay;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uFrames;
uniform bool uLoop;
uniform highp sampler2D uPositions;
uniform highp sampler2D uNormals;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    float clip = max(uTime - iPlay.x, 0.0) * iPlay.y;
    // Row i holds the pose at i / frames of the clip; a clip that does not loop holds its last.
    float at = uLoop ? fract(clip) * uFrames : min(clip * uFrames, uFrames - 1.0);
    int row0 = int(floor(at));
    int row1 = uLoop ? (row0 + 1) % int(uFrames) : min(row0 + 1, int(uFrames) - 1);
    float blend = at - floor(at);
    ivec2 at0 = ivec2(gl_VertexID, row0), at1 = ivec2(gl_VertexID, row1);
    vec3 position = mix(texelFetch(uPositions, at0, 0).xyz, texelFetch(uPositions, at1, 0).xyz, blend);
    vec3 normal = mix(texelFetch(uNormals, at0, 0).xyz, texelFetch(uNormals, at1, 0).xyz, blend);
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * normal;
    vColor = aColor * iColor;
    gl_Position = uViewProj * world;
}
)";

// Back faces get their normal turned round, so a flat shape is lit from both sides. Ambient light
// goes by the normal's height: straight up takes all sky, straight down all ground, level half of
// each. Fog starts at a distance of 85 and stops growing at 260, where it covers 85% of the
// colour; halfway, at 172.5, it covers 42.5%.
const char* VatFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient * 0.6 + sun * 0.7 * vec3(1.0, 0.97, 0.9));
    float fog = smoothstep(85.0, 260.0, distance(uEye, vWorld)) * 0.85;
    fragColor = vec4(mix(lit, uFog, fog), vColor.a);
}
)";

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

unsigned Texture(const AnimationTexture& t) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete and not give back its texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed without padding. The setting is global and stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, t.Width(), t.Height(), 0, GL_RGBA, GL_HALF_FLOAT,
                 t.Texels().data());
    return id;
}

}  // namespace

// Uploads happen only in Draw once a program exists, so without one there is nothing to delete.
VatRenderer::~VatRenderer() {
    if (!program) return;
    glDeleteProgram(program);
    for (Uploaded& u : uploaded) {
        glDeleteVertexArrays(1, &u.vao);
        unsigned buffers[] = {u.indexBuffer, u.colorBuffer, u.instanceBuffer};
        glDeleteBuffers(3, buffers);
        unsigned textures[] = {u.positions, u.normals};
        glDeleteTextures(2, textures);
    }
}

bool VatRenderer::Init(std::string& error) {
    // On failure program stays 0, which turns Draw and the destructor into no-ops.
    program = GlProgram::Link(VatVertex, VatFragment, "the animated mesh shader", error);
    if (!program) return false;
    uViewProj = glGetUniformLocation(program, "uViewProj");
    uTime = glGetUniformLocation(program, "uTime");
    uFrames = glGetUniformLocation(program, "uFrames");
    uLoop = glGetUniformLocation(program, "uLoop");
    uPositions = glGetUniformLocation(program, "uPositions");
    uNormals = glGetUniformLocation(program, "uNormals");
    uEye = glGetUniformLocation(program, "uEye");
    uSunDir = glGetUniformLocation(program, "uSunDir");
    uSky = glGetUniformLocation(program, "uSky");
    uGround = glGetUniformLocation(program, "uGround");
    uFog = glGetUniformLocation(program, "uFog");
    return true;
}

// The key is the animation's address plus the clip index, so two clips of one animation get two
// full entries, and an animation changed in place is not uploaded again. The returned reference
// points into a vector and holds only until the next Upload, which may move the entries.
VatRenderer::Uploaded& VatRenderer::Upload(const BakedAnimation& animation, int clipIndex) {
    for (Uploaded& u : uploaded)
        if (u.animation == &animation && u.clip == clipIndex) return u;
    const BakedClip& clip = animation.clips[static_cast<std::size_t>(clipIndex)];
    Uploaded u;
    u.animation = &animation;
    u.clip = clipIndex;
    u.positions = Texture(clip.positions);
    u.normals = Texture(clip.normals);
    u.indices = static_cast<int>(animation.triangles.size());
    std::vector<glm::vec4> colors = animation.colors;
    // Vertices without a colour become opaque white and surplus colours are dropped: 3 colours for
    // 5 vertices leave the last two white. The buffer must cover each vertex the indices can name.
    colors.resize(static_cast<std::size_t>(animation.vertexCount), glm::vec4(1.0f));
    // One vertex colour with alpha under 0.99 marks the whole mesh see-through, and Draw then
    // leaves depth writes off for it.
    for (const glm::vec4& c : colors) u.translucent |= c.w < 0.99f;
    glGenVertexArrays(1, &u.vao);
    glBindVertexArray(u.vao);
    glGenBuffers(1, &u.colorBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, u.colorBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size() * sizeof(glm::vec4)),
                 colors.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), Offset(0));
    glGenBuffers(1, &u.instanceBuffer);
    // The buffer has no storage yet. The attributes below remember its name, so Draw can allocate
    // and enlarge it later without setting them up again.
    glBindBuffer(GL_ARRAY_BUFFER, u.instanceBuffer);
    using I = AnimatedDrawList::Instance;
    const auto stride = static_cast<GLsizei>(sizeof(I));
    // A mat4 fills four locations, one per column: column 2 goes to location 3, 32 bytes into the
    // model. The divisor of 1 moves these on once per instance instead of once per vertex.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(1 + c);
        glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(I, model) + sizeof(glm::vec4) * c));
        glVertexAttribDivisor(1 + c, 1);
    }
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(I, color)));
    glVertexAttribDivisor(5, 1);
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(I, play)));
    glVertexAttribDivisor(6, 1);
    glGenBuffers(1, &u.indexBuffer);
    // The index buffer binding is part of the vertex array, so it has to be made while u.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, u.indexBuffer);
    // Copied to unsigned so that the element size matches the GL_UNSIGNED_INT that Draw passes.
    std::vector<unsigned> indices(animation.triangles.begin(), animation.triangles.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    uploaded.push_back(u);
    return uploaded.back();
}

void VatRenderer::Draw(const AnimatedDrawList& list, const glm::mat4& viewProj,
                       const Light& light) {
    // Returning here leaves the GL state untouched. Blending and the depth test are never set in
    // this method; they stay as the caller left them.
    if (!program || list.DrawCalls() == 0) return;
    glUseProgram(program);
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(uTime, list.seconds);
    glUniform3fv(uEye, 1, glm::value_ptr(light.eye));
    glUniform3fv(uSunDir, 1, glm::value_ptr(light.sun));
    glUniform3fv(uSky, 1, glm::value_ptr(light.sky));
    glUniform3fv(uGround, 1, glm::value_ptr(light.ground));
    glUniform3fv(uFog, 1, glm::value_ptr(light.fog));
    // Samplers take texture unit numbers, not texture names: the loop binds positions to unit 0
    // and normals to unit 1.
    glUniform1i(uPositions, 0);
    glUniform1i(uNormals, 1);
    for (const AnimatedDrawList::Batch& batch : list.batches) {
        if (batch.instances.empty() || !batch.animation) continue;
        // Must come before the texture binds below, since a first upload binds its own textures on
        // whichever unit is active.
        Uploaded& u = Upload(*batch.animation, batch.clip);
        const BakedClip& clip = batch.animation->clips[static_cast<std::size_t>(batch.clip)];
        // With 10 frames, a looping clip at 0.97 of its length reads 9.7: rows 9 and 0, blended by
        // 0.7, so the end runs into the start. Without looping it stops at 9 and holds the last
        // row.
        glUniform1f(uFrames, static_cast<float>(clip.frames));
        glUniform1i(uLoop, clip.loop ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, u.positions);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, u.normals);
        const std::size_t bytes = batch.instances.size() * sizeof(AnimatedDrawList::Instance);
        glBindBuffer(GL_ARRAY_BUFFER, u.instanceBuffer);
        if (bytes > u.instanceRoom) {
            // At least doubling keeps a slowly growing crowd from reallocating each frame: room
            // for 1000 bytes becomes 2000 when 1200 are needed, but 5000 when 5000 are. It never
            // shrinks.
            u.instanceRoom = std::max(bytes, u.instanceRoom * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(u.instanceRoom), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        // Batches with the same animation and clip share this buffer. GL carries out commands in
        // order, so an earlier draw still reads its own instances.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.instances.data());
        // See-through layers lie close together (a flat shape's two faces): each blends over
        // what is below without hiding the next, whatever order the GPU meets them in.
        glDepthMask(u.translucent ? GL_FALSE : GL_TRUE);
        glBindVertexArray(u.vao);
        glDrawElementsInstanced(GL_TRIANGLES, u.indices, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
    }
    // Clearing the depth buffer obeys this mask too, so leaving it off after a see-through batch
    // would stop the next depth clear from working.
    glDepthMask(GL_TRUE);
    // Later index buffer binds would otherwise change the last mesh's vertex array.
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}
