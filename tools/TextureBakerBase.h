// TextureBakerBase: what the three vertex-animation bakers share. Given a way to pose the
// model for each sample, one clip becomes three textures: one column per vertex (the width
// is the smallest power of two holding the vertex count), one row per sample (the height is
// the smallest power of two holding the clip's length in 0.05 s steps), four 16-bit floats
// per texel, cleared to transparent black, written by the kernel "CSMain" from the
// VertInfo records of every sample.
//
// The bakers differ only in how they pose the model; they pose it through its animator
// and merge its shapes (MergedShapeMesh) as "the skinned mesh". A clip shorter than one
// step would give no rows and is refused with a message, as is a model without an animator
// or clips: `error` says why and nothing is baked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "tools/RenderTexture.h"
#include "tools/ScratchMesh.h"

class Animator;
class AnimatorController;
struct AnimatorState;
class ComputeShader;

class TextureBakerBase : public Behaviour {
public:
    static constexpr float SampleSeconds = 0.05f;

    ComputeShader* infoTexGen = nullptr;
    std::string playShader;  // the playback shader, kept for the content pipeline

    struct ClipTextures {
        std::string clipName;
        float length = 0.0f;
        bool loop = false;
        float speed = 1.0f;
        std::string speedParameter;
        int frames = 0;
        std::unique_ptr<RenderTexture> position, normal, tangent;
    };
    // The last bake: the clips in order and the mesh they were baked from (its shape at
    // the last sample; triangles and colours are the same at every pose).
    std::vector<ClipTextures> baked;
    ScratchMesh mesh;
    std::string error;

    // The smallest power of two >= n; 0 for 0 (and for anything below it).
    static int NextPowerOfTwo(int n);
    static int Columns(int vertexCount) { return NextPowerOfTwo(vertexCount); }
    static int Rows(float clipLength) {
        return NextPowerOfTwo(static_cast<int>(clipLength / SampleSeconds));
    }
    // "{0}.{1}.{kind}" of the object's and the clip's names.
    static std::string TextureName(const std::string& objectName, const std::string& clipName,
                                   const std::string& kind);

    // Whether the model can be baked at all: an animator with clips, none too short.
    bool CanBake();

protected:
    // The model's animator with a controller that has states; false with `error`.
    Animator* FindAnimator();
    // Refuses a clip too short to give a row; false with `error`.
    bool CheckLength(const AnimatorState& state);
    // Bakes one clip: `samples` poses (at least the row count; those past it do not fit),
    // each made by pose(i). `tangentKind` names the tangent texture.
    bool BakeClip(const AnimatorState& state, int samples, const std::function<void(int)>& pose,
                  const std::string& tangentKind);
    void Clear();
};
