// TextureBakerBase: the records of a clip are gathered sample-major, uploaded once and
// dispatched once: x runs over vertices, y over samples.
#include "tools/TextureBakerBase.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/SceneObject.h"
#include "tools/ComputeBuffer.h"
#include "tools/ComputeShader.h"
#include "tools/MergedShapeMesh.h"
#include "tools/VertInfo.h"

// Turns a model's vertices over time into position, normal and tangent textures. CanBake checks
// the animator and every clip length without baking; BakeClip poses and merges the model once per
// sample, sends all records to the kernel in one dispatch and appends the result to `baked`.
// Failures come back as false or null with the reason in `error`. `mesh` is overwritten by each
// sample, so it ends up holding the last pose.
int TextureBakerBase::NextPowerOfTwo(int n) {
    if (n <= 0) return 0;
    // Doubles until n fits: 100 gives 128, while 128 stays 128.
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

std::string TextureBakerBase::TextureName(const std::string& objectName,
                                          const std::string& clipName, const std::string& kind) {
    return objectName + "." + clipName + "." + kind;
}

void TextureBakerBase::Clear() {
    // Destroys the textures of the last bake, so pointers into them end here.
    baked.clear();
    mesh = ScratchMesh{};
    error.clear();
}

Animator* TextureBakerBase::FindAnimator() {
    auto* animator = sceneObject()->GetComponent<Animator>();
    if (!animator) {
        error = sceneObject()->name + " has no Animator to pose it";
        return nullptr;
    }
    if (!animator->controller || animator->controller->states.empty()) {
        error = sceneObject()->name + "'s Animator has no clips (its controller has no states)";
        return nullptr;
    }
    return animator;
}

bool TextureBakerBase::CanBake() {
    error.clear();
    Animator* animator = FindAnimator();
    if (!animator) return false;
    // Stops at the first clip that is too short, so `error` names that one only.
    for (const AnimatorState& state : animator->controller->states)
        if (!CheckLength(state)) return false;
    return true;
}

bool TextureBakerBase::CheckLength(const AnimatorState& state) {
    // The step count is truncated before rounding up: 1.22 s is 24.4 steps, so 24, so 32 rows;
    // 0.04 s is 0.8 steps, so 0 rows.
    if (Rows(state.length) > 0) return true;
    error = "the clip " + state.name + " of " + sceneObject()->name + " lasts " +
            std::to_string(state.length) + " s, shorter than one sample of 0.05 s: not baked";
    return false;
}

bool TextureBakerBase::BakeClip(const AnimatorState& state, int samples,
                                const std::function<void(int)>& pose,
                                const std::string& tangentKind) {
    if (!CheckLength(state)) return false;
    if (!infoTexGen) {
        error = "no kernel to write the textures";
        return false;
    }
    const int kernel = infoTexGen->FindKernel("CSMain");
    if (kernel < 0) {
        error = "the kernel program has no kernel CSMain";
        return false;
    }
    // Built once, before any pose, so column v means the same vertex in every row.
    const MergedShapeMesh skinned(*sceneObject());
    const int vertCount = skinned.VertexCount();
    if (vertCount == 0) {
        error = sceneObject()->name + " has no shapes to bake";
        return false;
    }
    const int width = Columns(vertCount);
    const int frames = Rows(state.length);
    ClipTextures clip;
    clip.clipName = state.name;
    clip.length = state.length;
    clip.loop = state.loop;
    clip.speed = state.speed;
    clip.speedParameter = state.speedParameter;
    clip.frames = frames;
    // All three textures share one size, because the kernel takes its bounds from the position
    // texture alone.
    auto make = [&](const std::string& kind) {
        auto t = std::make_unique<RenderTexture>(width, frames, 0, RenderTextureFormat::ARGBHalf);
        t->name = TextureName(sceneObject()->name, state.name, kind);
        t->enableRandomWrite = true;
        t->Create();
        return t;
    };
    clip.position = make("posTex");
    clip.normal = make("normTex");
    clip.tangent = make(tangentKind);

    std::vector<VertInfo> infoList;
    infoList.reserve(static_cast<std::size_t>(vertCount) * static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        pose(i);
        // Must follow pose(i), as it reads the tree's current pose.
        skinned.BakeMesh(mesh);
        for (int v = 0; v < vertCount; ++v) {
            const auto at = static_cast<std::size_t>(v);
            // Record v of sample i lands at i * vertCount + v, the index the kernel computes from
            // its row and column.
            infoList.push_back({mesh.vertices[at], mesh.normals[at], mesh.tangents[at]});
        }
    }

    ComputeBuffer buffer(static_cast<int>(infoList.size()), static_cast<int>(sizeof(VertInfo)));
    buffer.SetData(infoList);
    unsigned gx = 1, gy = 1, gz = 1;
    infoTexGen->GetKernelThreadGroupSizes(kernel, gx, gy, gz);
    infoTexGen->SetInt("VertCount", vertCount);
    infoTexGen->SetBuffer(kernel, "Info", buffer);
    infoTexGen->SetTexture(kernel, "OutPosition", *clip.position);
    infoTexGen->SetTexture(kernel, "OutNormal", *clip.normal);
    infoTexGen->SetTexture(kernel, "OutTangent", *clip.tangent);
    // The extra group covers the remainder of the division: 100 vertices in groups of 8 need 12 +
    // 1 groups, or 104 columns, and the kernel skips the last 4.
    infoTexGen->Dispatch(kernel, vertCount / static_cast<int>(gx) + 1,
                         frames / static_cast<int>(gy) + 1, 1);
    buffer.Release();
    // Moved because the clip owns its textures. The error returns all come earlier, so a failed
    // clip never reaches `baked`.
    baked.push_back(std::move(clip));
    return true;
}
