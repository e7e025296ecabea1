// GlesInfoTexGen: the baking kernel "CSMain" as an OpenGL ES 3.1 compute shader, in the
// context current when it is made. Each Dispatch uploads the bound records, writes the
// bound textures as rgba16f images and reads them back into their RenderTextures, so what
// the GPU wrote is what the baker saves.
#pragma once

#include <string>
#include <vector>

#include "tools/ComputeShader.h"

class GlesInfoTexGen : public ComputeShader {
public:
    GlesInfoTexGen() = default;
    GlesInfoTexGen(const GlesInfoTexGen&) = delete;
    GlesInfoTexGen& operator=(const GlesInfoTexGen&) = delete;
    ~GlesInfoTexGen() override;

    // Compiles the kernels; false with the driver's words.
    bool Init(std::string& error);

    int FindKernel(std::string_view name) const override { return name == "CSMain" ? 0 : -1; }
    void GetKernelThreadGroupSizes(int kernel, unsigned& x, unsigned& y,
                                   unsigned& z) const override;
    void SetInt(std::string_view name, int value) override;
    void SetBuffer(int kernel, std::string_view name, ComputeBuffer& buffer) override;
    void SetTexture(int kernel, std::string_view name, RenderTexture& texture) override;
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) override;

private:
    void ReadBack(unsigned texture, RenderTexture& into);

    unsigned program = 0, readProgram = 0;
    int vertCountLocation = -1;
    int vertCount = 0;
    int groupSize[3] = {1, 1, 1};
    ComputeBuffer* info = nullptr;
    RenderTexture* outputs[3] = {nullptr, nullptr, nullptr};
};
