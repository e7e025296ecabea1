// CpuInfoTexGen: the baking kernel "CSMain" run on the CPU, thread by thread of the
// dispatched groups: thread (x, y) writes vertex x of sample y into column x, row y of the
// three textures (position with w = 1, normal and tangent with w = 0); threads past the
// vertex count, the records or the texture write nothing.
#pragma once

#include <string>

#include "tools/ComputeShader.h"

class CpuInfoTexGen : public ComputeShader {
public:
    static constexpr unsigned GroupX = 8, GroupY = 8;

    int FindKernel(std::string_view name) const override { return name == "CSMain" ? 0 : -1; }
    void GetKernelThreadGroupSizes(int kernel, unsigned& x, unsigned& y,
                                   unsigned& z) const override;
    void SetInt(std::string_view name, int value) override;
    void SetBuffer(int kernel, std::string_view name, ComputeBuffer& buffer) override;
    void SetTexture(int kernel, std::string_view name, RenderTexture& texture) override;
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) override;

private:
    int vertCount = 0;
    ComputeBuffer* info = nullptr;
    RenderTexture* outPosition = nullptr;
    RenderTexture* outNormal = nullptr;
    RenderTexture* outTangent = nullptr;
};
