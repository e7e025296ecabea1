// GlesInfoTexGen: the records are read as nine floats each (std430 would pad a struct of
// vec3s to 48 bytes); reading back goes through a second kernel into a buffer, which ES
// 3.1 allows for half-float images without any extension.
#include "tools/gl/GlesInfoTexGen.h"

#include <GLES3/gl31.h>

#include <cstring>

#include "tools/ComputeBuffer.h"
#include "tools/RenderTexture.h"

namespace {

// Writes vertex records into three half-float textures on the GPU and brings the result back to
// the CPU. Init must succeed, with the context current, before Dispatch. The Set calls only
// remember a number or an address; Dispatch uploads the records, runs this kernel into temporary
// textures and passes each to ReadBack, which runs the second kernel. The record buffer and render
// textures are borrowed and must live until Dispatch returns.
const char* KernelSource = R"(#version 310 es
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;
uniform int VertCount;
layout(std430, binding = 0) readonly buffer Info { float data[]; };
layout(rgba16f, binding = 0) writeonly uniform highp image2D OutPosition;
layout(rgba16f, binding = 1) writeonly uniform highp image2D OutNormal;
layout(rgba16f, binding = 2) writeonly uniform highp image2D OutTangent;
void main() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    ivec2 size = imageSize(OutPosition);
    if (id.x >= VertCount || id.x >= size.x || id.y >= size.y) return;
    int index = id.y * VertCount + id.x;
    if (index >= data.length() / 9) return;
    int b = index * 9;
    imageStore(OutPosition, id, vec4(data[b], data[b + 1], data[b + 2], 1.0));
    imageStore(OutNormal, id, vec4(data[b + 3], data[b + 4], data[b + 5], 0.0));
    imageStore(OutTangent, id, vec4(data[b + 6], data[b + 7], data[b + 8], 0.0));
}
)";

// Writes texel (x, y) to y * width + x, four floats each. RenderTexture lays out its texels the
// same way, so ReadBack can copy the whole buffer at once.
const char* ReadSource = R"(#version 310 es
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;
layout(rgba16f, binding = 0) readonly uniform highp image2D Source;
layout(std430, binding = 1) writeonly buffer Texels { vec4 texels[]; };
void main() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    ivec2 size = imageSize(Source);
    if (id.x >= size.x || id.y >= size.y) return;
    texels[id.y * size.x + id.x] = imageLoad(Source, id);
}
)";

// Compiles and links one compute program, which the caller then owns. Returns 0 with the driver's
// log in `error` on failure, and leaves no GL object behind in that case.
unsigned Build(const char* source, std::string& error) {
    const unsigned shader = glCreateShader(GL_COMPUTE_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("the compute kernel did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    // The program still holds the shader, so this only marks it; it goes when the program does.
    glDeleteShader(shader);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("the compute kernel did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// Needs the context still current. Either program may be 0 if Init failed or never ran.
GlesInfoTexGen::~GlesInfoTexGen() {
    if (program) glDeleteProgram(program);
    if (readProgram) glDeleteProgram(readProgram);
}

bool GlesInfoTexGen::Init(std::string& error) {
    program = Build(KernelSource, error);
    if (!program) return false;
    // If this second build fails, the first program stays in its member and the destructor deletes
    // it.
    readProgram = Build(ReadSource, error);
    if (!readProgram) return false;
    vertCountLocation = glGetUniformLocation(program, "VertCount");
    // Asks the linked program for its group size (8, 8, 1 in the source above), so callers that
    // divide by it follow any change to the kernel.
    glGetProgramiv(program, GL_COMPUTE_WORK_GROUP_SIZE, groupSize);
    return true;
}

// Reports what Init queried, so it is meaningful only after Init has succeeded.
void GlesInfoTexGen::GetKernelThreadGroupSizes(int, unsigned& x, unsigned& y, unsigned& z) const {
    x = static_cast<unsigned>(groupSize[0]);
    y = static_cast<unsigned>(groupSize[1]);
    z = static_cast<unsigned>(groupSize[2]);
}

void GlesInfoTexGen::SetInt(std::string_view name, int value) {
    // Kept until Dispatch, because glUniform1i acts on the program in use at the time. Other names
    // are ignored.
    if (name == "VertCount") vertCount = value;
}

void GlesInfoTexGen::SetBuffer(int, std::string_view name, ComputeBuffer& buffer) {
    if (name == "Info") info = &buffer;
}

void GlesInfoTexGen::SetTexture(int, std::string_view name, RenderTexture& texture) {
    // The slot number is also the image binding in the kernel: 0 position, 1 normal, 2 tangent.
    if (name == "OutPosition") outputs[0] = &texture;
    if (name == "OutNormal") outputs[1] = &texture;
    if (name == "OutTangent") outputs[2] = &texture;
}

void GlesInfoTexGen::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    // Does nothing, without a message, unless the kernel is 0 and the buffer and all three outputs
    // are set.
    if (kernel != 0 || !info || !outputs[0] || !outputs[1] || !outputs[2]) return;
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer);
    const auto& bytes = info->Data();
    // An empty buffer still needs storage to bind.
    glBufferData(GL_SHADER_STORAGE_BUFFER,
                 static_cast<GLsizeiptr>(bytes.empty() ? 4 : bytes.size()),
                 bytes.empty() ? nullptr : bytes.data(), GL_STATIC_DRAW);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, buffer);
    unsigned textures[3] = {};
    glGenTextures(3, textures);
    for (int i = 0; i < 3; ++i) {
        RenderTexture& rt = *outputs[i];
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        // Immutable storage is required here: ES 3.1 refuses to bind a texture made with
        // glTexImage2D as an image.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA16F, rt.Width(), rt.Height());
        // Cleared to transparent black, as the render texture was made.
        const std::vector<float> zeros(static_cast<std::size_t>(rt.Width()) * rt.Height() * 4,
                                       0.0f);
        // The kernel skips columns past VertCount and rows without records, and fresh storage has
        // undefined contents, so those texels would otherwise read back as garbage.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rt.Width(), rt.Height(), GL_RGBA, GL_FLOAT,
                        zeros.data());
        glBindImageTexture(static_cast<GLuint>(i), textures[i], 0, GL_FALSE, 0, GL_WRITE_ONLY,
                           GL_RGBA16F);
    }
    glUseProgram(program);
    // The kernel uses this as its row stride: with 100 vertices, texel (3, 2) reads record 2 * 100
    // + 3 = 203, which starts at float 1827.
    glUniform1i(vertCountLocation, vertCount);
    glDispatchCompute(static_cast<GLuint>(groupsX), static_cast<GLuint>(groupsY),
                      static_cast<GLuint>(groupsZ));
    // Makes the image writes visible to the image loads in ReadBack; without it the second kernel
    // could read stale texels.
    glMemoryBarrier(GL_SHADER_IMAGE_ACCESS_BARRIER_BIT);
    for (int i = 0; i < 3; ++i) ReadBack(textures[i], *outputs[i]);
    // Only the GPU copies go; the results now live in the render textures.
    glDeleteTextures(3, textures);
    glDeleteBuffers(1, &buffer);
    glUseProgram(0);
}

// Copies one texture to the CPU by way of a storage buffer. It reuses image unit 0, which is fine
// because the writing kernel has already been dispatched.
void GlesInfoTexGen::ReadBack(unsigned texture, RenderTexture& into) {
    const std::size_t floats = static_cast<std::size_t>(into.Width()) * into.Height() * 4;
    unsigned out = 0;
    glGenBuffers(1, &out);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, out);
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), nullptr,
                 GL_STREAM_READ);
    // Binding 1 matches Texels in ReadSource; binding 0 still holds the vertex records.
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 1, out);
    glBindImageTexture(0, texture, 0, GL_FALSE, 0, GL_READ_ONLY, GL_RGBA16F);
    glUseProgram(readProgram);
    // Rounds up to whole groups of 8: a width of 64 gives 71 / 8 = 8 groups, a width of 4 gives 1.
    // Invocations past the edge return early in the kernel.
    glDispatchCompute(static_cast<GLuint>(into.Width() + 7) / 8,
                      static_cast<GLuint>(into.Height() + 7) / 8, 1);
    // Mapping the buffer counts as a buffer update, so that barrier bit is what makes the shader's
    // writes visible to the map below.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0,
                         static_cast<GLsizeiptr>(floats * sizeof(float)), GL_MAP_READ_BIT);
    if (mapped) {
        // Create gives the vector its width * height * 4 floats, the exact amount copied next. If
        // mapping fails, the render texture keeps what it had.
        if (!into.IsCreated()) into.Create();
        // Bypasses Set and its rounding, as the values come from a 16-bit float texture and are
        // halves already.
        std::memcpy(into.Texels().data(), mapped, floats * sizeof(float));
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    glDeleteBuffers(1, &out);
}
