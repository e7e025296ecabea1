// AnimatedDrawList: the part of a frame's picture the GPU animates: every playable
// AnimatedMeshRenderer as one instance of its baked animation's clip, batched by animation
// and clip, so each batch is one instanced draw. An instance carries its placement, its
// tint and when and how fast its clip plays: the start time from the renderer's "_DT"
// property (0, the level's start, when unset) and the clip's speed times its animator's
// (the animator's speed and the clip's speed parameter) where the object has one.
//
// It also says which MeshRenderers the baked meshes stand in for: those on or below an
// object whose animated renderer is playable, so those shapes are not drawn twice. The
// lists are made when the draw list remakes its own; a steady frame allocates nothing.
#pragma once

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

class Animator;
class AnimatedMeshRenderer;
class BakedAnimation;
class Scene;
class SceneObject;

class AnimatedDrawList {
public:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 play;  // x: start time, y: clip lengths per second, z, w: unused
    };
    struct Batch {
        const BakedAnimation* animation = nullptr;
        int clip = 0;
        std::vector<Instance> instances;
    };

    void Rebuild(const Scene& scene);
    // Fills the batches for the level time `seconds` (the clock "_DT" is stamped from).
    void Build(float seconds);

    // Which animated renderer stands in for shapes on `object` (one on it or above it):
    // an index for Hides, -1 when none. For the draw list's rebuild, after this one's.
    int CoverOf(const SceneObject& object) const;
    // Whether a shape covered by `cover` is left to the baked mesh this frame (after Build).
    bool Hides(int cover) const { return cover >= 0 && shown[static_cast<std::size_t>(cover)]; }

    std::vector<Batch> batches;  // empty ones included; their number only grows
    float seconds = 0.0f;
    int DrawCalls() const;
    int Instances() const;

private:
    struct Tracked {
        const AnimatedMeshRenderer* renderer;
        const Animator* animator;
        int speedParameter;  // hash, or 0 for none
    };
    Batch& BatchFor(const BakedAnimation* animation, int clip);

    std::vector<Tracked> tracked;
    std::vector<char> shown;  // per tracked renderer, this frame
    std::unordered_map<const AnimatedMeshRenderer*, int> indexOf;
    int startTimeId = -1;
};
