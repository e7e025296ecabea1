// CpuInfoTexGen: names it does not know are ignored, as a GPU program ignores uniforms it
// does not have.
#include "tools/CpuInfoTexGen.h"

#include <cstring>

#include "tools/ComputeBuffer.h"
#include "tools/RenderTexture.h"
#include "tools/VertInfo.h"

// Runs the baking kernel as plain loops over the threads of the dispatched groups. The setters
// only store a count and pointers, which Dispatch reads later, so the buffer and textures must
// live until it returns. Bindings stay in place between dispatches until they are set again.
void CpuInfoTexGen::GetKernelThreadGroupSizes(int, unsigned& x, unsigned& y, unsigned& z) const {
    x = GroupX;
    y = GroupY;
    z = 1;
}

void CpuInfoTexGen::SetInt(std::string_view name, int value) {
    if (name == "VertCount") vertCount = value;
}

void CpuInfoTexGen::SetBuffer(int, std::string_view name, ComputeBuffer& buffer) {
    if (name == "Info") info = &buffer;
}

void CpuInfoTexGen::SetTexture(int, std::string_view name, RenderTexture& texture) {
    if (name == "OutPosition") outPosition = &texture;
    if (name == "OutNormal") outNormal = &texture;
    if (name == "OutTangent") outTangent = &texture;
}

void CpuInfoTexGen::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    if (kernel != 0 || !info || groupsZ < 1 || vertCount <= 0) return;
    const int records = info->Count();
    const int threadsX = groupsX * static_cast<int>(GroupX);
    const int threadsY = groupsY * static_cast<int>(GroupY);
    for (int y = 0; y < threadsY; ++y)
        for (int x = 0; x < threadsX && x < vertCount; ++x) {
            // Records lie sample after sample: with 100 vertices, vertex 5 of sample 2 is record
            // 205. The 64-bit product avoids overflow on long clips.
            const long long index = static_cast<long long>(y) * vertCount + x;
            if (index >= records) continue;
            VertInfo v;
            // Steps by the size of VertInfo, not by the buffer's stride, so the buffer must hold
            // tightly packed VertInfo records.
            std::memcpy(&v, info->Data().data() + index * static_cast<long long>(sizeof v),
                        sizeof v);
            auto write = [&](RenderTexture* t, glm::vec4 value) {
                // An output that was not bound is skipped, and the others are still written.
                if (t && t->IsCreated() && x < t->Width() && y < t->Height()) t->Set(x, y, value);
            };
            write(outPosition, glm::vec4(v.position, 1.0f));
            write(outNormal, glm::vec4(v.normal, 0.0f));
            write(outTangent, glm::vec4(v.tangent, 0.0f));
        }
}
