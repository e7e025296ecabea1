// ComputeShader: a kernel program as the bakers drive it: find a kernel by name, ask its
// thread group size, set ints, buffers and textures by name, dispatch groups. The baking
// kernel "CSMain" exists twice: on the GPU (GlesInfoTexGen) and on the CPU (CpuInfoTexGen),
// which writes the same texels so that a machine without a GPU context can check a bake.
#pragma once

#include <string_view>

class ComputeBuffer;
class RenderTexture;

class ComputeShader {
public:
    virtual ~ComputeShader() = default;
    // -1 when the program has no kernel of that name.
    virtual int FindKernel(std::string_view name) const = 0;
    virtual void GetKernelThreadGroupSizes(int kernel, unsigned& x, unsigned& y,
                                           unsigned& z) const = 0;
    virtual void SetInt(std::string_view name, int value) = 0;
    virtual void SetBuffer(int kernel, std::string_view name, ComputeBuffer& buffer) = 0;
    virtual void SetTexture(int kernel, std::string_view name, RenderTexture& texture) = 0;
    virtual void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) = 0;
};
