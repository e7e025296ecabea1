// Animator: the poses its states give the animated tree. Binding makes every list once per
// controller, so a step only samples keys and writes transforms; it allocates nothing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Restores the old targets, then builds one target per distinct path and, for each state, a range
// of bound tracks. Only the channels the tracks animated are restored; the others may have been
// changed by other code.
void Animator::BindTracks() {
    // Whatever the old controller moved goes back to rest before it is let go.
    for (const Target& target : targets) {
        // Null when the path named no object.
        if (!target.transform) continue;
        if (target.channels & AnimationTrack::Position)
            target.transform->localPosition = target.restPosition;
        if (target.channels & AnimationTrack::Rotation)
            target.transform->localRotation = target.restRotation;
        if (target.channels & AnimationTrack::Scale)
            target.transform->localScale = target.restScale;
    }
    tracksOf = controller;
    tracksBound = true;
    targets.clear();
    boundTracks.clear();
    stateTracks.clear();
    // The objects are looked up later, by ApplyPose or BoundTransform, and give their rest poses
    // then.
    resolved = false;
    if (!controller || !controller->HasTracks()) return;
    for (const AnimatorState& state : controller->states) {
        // Records where this state's tracks begin. States with 2, 0 and 1 tracks give 0, 2, 2, and
        // the closing entry after the loop adds 3, so the last state has an end too.
        stateTracks.push_back(static_cast<std::uint32_t>(boundTracks.size()));
        for (const AnimationTrack& track : state.tracks) {
            int index = -1;
            for (std::size_t i = 0; i < targets.size(); ++i)
                if (*targets[i].path == track.path) index = static_cast<int>(i);
            if (index < 0) {
                index = static_cast<int>(targets.size());
                targets.push_back({});
                // Points into the controller's own data, as the bound tracks do, so its states and
                // tracks must stay in place while they are bound.
                targets.back().path = &track.path;
            }
            // Channels gather over all states, so a state that lacks one still writes it, at rest.
            targets[static_cast<std::size_t>(index)].channels |= track.Channels();
            boundTracks.push_back({index, &track});
        }
    }
    stateTracks.push_back(static_cast<std::uint32_t>(boundTracks.size()));
    currentOffsets.assign(targets.size(), Offset{});
    nextOffsets.assign(targets.size(), Offset{});
}

void Animator::ResolveTargets() {
    SceneObject* object = sceneObject();
    Transform* root = object ? &object->transform() : nullptr;
    for (Target& target : targets) {
        Transform* found = root ? root->Find(*target.path) : nullptr;
        // An object already bound keeps its rest pose. Reading it again here would take the
        // animated pose for the rest pose, and the offsets would pile up.
        if (found == target.transform) continue;
        if (target.transform) {
            // Left the tree (or was replaced by an object of the same name): back to rest.
            if (target.channels & AnimationTrack::Position)
                target.transform->localPosition = target.restPosition;
            if (target.channels & AnimationTrack::Rotation)
                target.transform->localRotation = target.restRotation;
            if (target.channels & AnimationTrack::Scale)
                target.transform->localScale = target.restScale;
        }
        target.transform = found;
        if (!found) continue;
        target.restPosition = found->localPosition;
        target.restRotation = found->localRotation;
        target.restScale = found->localScale;
        // The cached rotation was built on the previous object's rest rotation.
        target.rotationKnown = false;
    }
    resolvedScene = object ? object->scene() : nullptr;
    resolvedHierarchy = resolvedScene ? resolvedScene->HierarchyVersion() : 0;
    resolved = true;
}

Transform* Animator::BoundTransform(std::string_view path) {
    EnsureBound();
    // Looks paths up only if that has not happened since binding; later hierarchy changes are
    // picked up by ApplyPose.
    if (!resolved) ResolveTargets();
    for (const Target& target : targets)
        if (*target.path == path) return target.transform;
    return nullptr;
}

void Animator::SampleState(const Playing& state, std::vector<Offset>& out) const {
    // Starts from offsets that change nothing, so an object without a track in this state holds
    // its rest pose.
    for (Offset& offset : out) offset = Offset{};
    // The entry after the state's own is read as the end of its range, so it must exist as well.
    if (state.index < 0 || static_cast<std::size_t>(state.index) + 1 >= stateTracks.size()) return;
    const AnimatorState& authored = controller->states[static_cast<std::size_t>(state.index)];
    float t = state.time;
    if (!std::isfinite(t)) t = 0.0f;
    // Looping time keeps its fraction: 2.25 becomes 0.25 and -0.25 becomes 0.75. Otherwise 1.3
    // stops at 1.
    t = authored.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    const std::uint32_t end = stateTracks[static_cast<std::size_t>(state.index) + 1];
    for (std::uint32_t i = stateTracks[static_cast<std::size_t>(state.index)]; i < end; ++i) {
        const BoundTrack& bound = boundTracks[i];
        const AnimationTrack& track = *bound.track;
        Offset& offset = out[static_cast<std::size_t>(bound.target)];
        offset.position = AnimationTrack::Sample(track.position, t, track.linear, offset.position);
        offset.euler = AnimationTrack::Sample(track.rotation, t, track.linear, offset.euler);
        offset.scale = AnimationTrack::Sample(track.scale, t, track.linear, offset.scale);
    }
}

void Animator::ApplyPose() {
    const SceneObject* object = sceneObject();
    const Scene* scene = object ? object->scene() : nullptr;
    // Done before the check for a playing state, so objects that left the tree return to rest even
    // when nothing plays.
    if (!resolved || scene != resolvedScene ||
        (scene && scene->HierarchyVersion() != resolvedHierarchy))
        ResolveTargets();
    if (current.hash == 0) return;
    SampleState(current, currentOffsets);
    float blend = 0.0f;
    if (next.hash != 0) {
        SampleState(next, nextOffsets);
        blend = TransitionProgress();
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target& target = targets[i];
        Transform* t = target.transform;
        if (!t) continue;
        Offset o = currentOffsets[i];
        // nextOffsets holds this step's values only during a fade, and blend stays 0 outside one.
        if (blend > 0.0f) {
            const Offset& n = nextOffsets[i];
            o.position += (n.position - o.position) * blend;
            // Angles blend component by component: 10 towards 30 at 0.25 gives 15.
            o.euler += (n.euler - o.euler) * blend;
            o.scale += (n.scale - o.scale) * blend;
        }
        if (target.channels & AnimationTrack::Position)
            t->localPosition = target.restPosition + o.position;
        if (target.channels & AnimationTrack::Rotation) {
            // Bit for bit: -0 and 0 give quaternions that differ in their zeros' signs.
            if (!target.rotationKnown ||
                std::memcmp(&o.euler, &target.lastEuler, sizeof o.euler) != 0) {
                target.lastEuler = o.euler;
                // With the rest rotation on the left, the offset turns the object about its own
                // rest axes.
                target.lastRotation = target.restRotation * Quaternion::Euler(o.euler);
                target.rotationKnown = true;
            }
            // Written every step even when the cached value is reused, so a rotation set elsewhere
            // in between does not last.
            t->localRotation = target.lastRotation;
        }
        // Scale offsets multiply the rest scale, so 1.5 on a rest of 2 gives 3.
        if (target.channels & AnimationTrack::Scale) t->localScale = target.restScale * o.scale;
    }
}
