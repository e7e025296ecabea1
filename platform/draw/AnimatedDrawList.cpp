// AnimatedDrawList: batches are found by a walk over the few there are; one is added only
// when a renderer plays a clip no batch has yet.
#include "platform/draw/AnimatedDrawList.h"

#include "platform/animation/Animator.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/BakedAnimation.h"
#include "platform/render/Shader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// Returns the first behaviour that is a T, in list order, whether or not it is enabled; null when
// there is none.
template <class T>
const T* Find(const SceneObject& object) {
    for (auto& b : object.Behaviours())
        if (auto* t = dynamic_cast<const T*>(b.get())) return t;
    return nullptr;
}

}  // namespace

// Climbs from the object to its root, and the nearest animated renderer wins. The result indexes
// `tracked` and `shown`, so it holds only until the next Rebuild.
int AnimatedDrawList::CoverOf(const SceneObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* r = Find<AnimatedMeshRenderer>(*t->sceneObject())) {
            auto it = indexOf.find(r);
            return it == indexOf.end() ? -1 : it->second;
        }
    return -1;
}

// Keeps plain pointers into the scene, so it must run again before Build once any of these objects
// is gone. Renderers that cannot play yet are tracked too, because Build asks again each frame.
void AnimatedDrawList::Rebuild(const Scene& scene) {
    if (startTimeId < 0) startTimeId = Shader::PropertyToID("_DT");
    tracked.clear();
    indexOf.clear();
    for (auto& owned : scene.Objects()) {
        const SceneObject& object = *owned;
        const auto* r = Find<AnimatedMeshRenderer>(object);
        if (!r) continue;
        const Animator* animator = Find<Animator>(object);
        int parameter = 0;
        if (r->animation && r->animation->Playable(r->clip)) {
            const BakedClip& clip = r->animation->clips[static_cast<std::size_t>(r->clip)];
            if (!clip.speedParameter.empty())
                parameter = Animator::StringToHash(clip.speedParameter);
            // Makes the batch now, so that Build normally finds it and has nothing to add.
            BatchFor(r->animation, r->clip);
        }
        indexOf.emplace(r, static_cast<int>(tracked.size()));
        tracked.push_back({r, animator, parameter});
    }
    shown.assign(tracked.size(), 0);
}

// The reference holds only until another batch is added, since growing the vector may move them
// all.
AnimatedDrawList::Batch& AnimatedDrawList::BatchFor(const BakedAnimation* animation, int clip) {
    for (Batch& b : batches)
        if (b.animation == animation && b.clip == clip) return b;
    batches.push_back({animation, clip, {}});
    return batches.back();
}

// Must follow Rebuild and come before Hides is asked. Clearing the instances keeps their memory
// for the next frame.
void AnimatedDrawList::Build(float time) {
    seconds = time;
    for (Batch& b : batches) b.instances.clear();
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        const Tracked& t = tracked[i];
        const AnimatedMeshRenderer& r = *t.renderer;
        shown[i] = r.IsActiveAndEnabled() && r.Playable();
        if (!shown[i]) continue;
        const BakedClip& clip = r.animation->clips[static_cast<std::size_t>(r.clip)];
        float speed = clip.speed;
        // A missing or disabled animator leaves the clip at its own speed rather than stopping it.
        if (t.animator && t.animator->IsActiveAndEnabled()) {
            speed *= t.animator->speed;
            if (t.speedParameter && t.animator->HasParameter(t.speedParameter))
                speed *= t.animator->GetFloat(t.speedParameter);
        }
        // A 2 second clip at speed 1 under an animator at 1.5 gives 0.75 clip lengths per second.
        // A length of zero counts as 1 to avoid dividing by it.
        const float length = clip.length > 0.0f ? clip.length : 1.0f;
        const MaterialPropertyBlock& block = r.PropertyBlock();
        const float start = block.IsEmpty() ? 0.0f : block.GetFloat(startTimeId);
        BatchFor(r.animation, r.clip)
            .instances.push_back({r.transform()->LocalToWorldMatrix(), r.color,
                                  glm::vec4(start, speed / length, 0.0f, 0.0f)});
    }
}

int AnimatedDrawList::DrawCalls() const {
    int calls = 0;
    for (const Batch& b : batches) calls += b.instances.empty() ? 0 : 1;
    return calls;
}

int AnimatedDrawList::Instances() const {
    int count = 0;
    for (const Batch& b : batches) count += static_cast<int>(b.instances.size());
    return count;
}
