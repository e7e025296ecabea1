// Animator: the state bookkeeping behind Play/CrossFade and the controller's transitions.
// The poses the states give the tree are in AnimatorPose.cpp.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
// Matches negative infinity alone. Positive infinity and NaN fail the test, and Play then treats
// them as time 0.
constexpr bool IsKeepTime(float t) {
    return std::isinf(t) && t < 0.0f;
}
}  // namespace

// The bound lists, parameters and targets are left at their member defaults, so everBound is false
// and the copy binds itself on first use. Copying the targets would leave it holding transforms
// from the source's tree.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller(other.controller),
      speed(other.speed),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable) {}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are read as unsigned, because a signed char above 127 would sign-extend in the xor and
    // change the id. The multiplication relies on unsigned wrap-around.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Throws away the playback state and every parameter value, then enters the default state at time
// 0. The state hashes must be filled before Enter runs, since it finds the state's index by
// searching them.
void Animator::Rebind() {
    bound = controller;
    // Tells an animator that was never bound from one bound to no controller; bound is null in
    // both cases.
    everBound = true;
    stateHashes.clear();
    speedHashes.clear();
    transitionNames.clear();
    conditionHashes.clear();
    params.clear();
    current = {};
    next = {};
    transitionDuration = transitionElapsed = 0.0f;
    if (!controller) {
        // Runs for a null controller too, so whatever the previous controller moved goes back to
        // rest and its targets are dropped.
        if (!tracksBound || tracksOf != controller) BindTracks();
        return;
    }
    for (auto& s : controller->states) stateHashes.push_back(StringToHash(s.name));
    HashNames();
    // A trigger starts unset whatever its defaultBool says, because only Trigger types fail the
    // test on the flag.
    for (auto& p : controller->parameters)
        params.push_back({StringToHash(p.name), p.type, p.defaultFloat,
                          p.type != AnimatorParameterType::Trigger && p.defaultBool});
    int start = controller->DefaultStateIndex();
    // With no states, current keeps hash 0, and Advance does nothing for that.
    if (start >= 0) current = Enter(stateHashes[start], 0.0f);
    // Binding again to the same controller keeps the targets with the rest poses already taken
    // from them.
    if (!tracksBound || tracksOf != controller) BindTracks();
}

// Builds lists parallel to the controller's states and transitions, with all condition parameters
// laid end to end in one array. Transitions with 2, 0 and 1 conditions get the start positions 0,
// 2 and 2.
void Animator::HashNames() {
    speedHashes.clear();
    transitionNames.clear();
    conditionHashes.clear();
    for (auto& s : controller->states)
        speedHashes.push_back(s.speedParameter.empty() ? 0 : StringToHash(s.speedParameter));
    for (auto& t : controller->transitions) {
        // The start position is the array's size before this transition's own conditions are
        // appended, so this push has to come before the loop below.
        transitionNames.push_back({t.from.empty() ? 0 : StringToHash(t.from), StringToHash(t.to),
                                   static_cast<std::uint32_t>(conditionHashes.size()),
                                   t.conditions.size()});
        for (auto& c : t.conditions) conditionHashes.push_back(StringToHash(c.parameter));
    }
}

bool Animator::NamesHashed() const {
    // A controller edited after binding (tests build theirs in place) is hashed again; a
    // transition's conditions are counted where it is read.
    return speedHashes.size() == controller->states.size() &&
           transitionNames.size() == controller->transitions.size();
}

// Called first by the methods that change state. The const getters cannot bind, so while stale
// they answer from the controller's defaults.
void Animator::EnsureBound() {
    if (Stale()) Rebind();
}

int Animator::CurrentStateHash() const {
    if (!Stale()) return current.hash;
    int start = controller ? controller->DefaultStateIndex() : -1;
    return start >= 0 ? StringToHash(controller->states[start].name) : 0;
}

float Animator::CurrentStateLength() const {
    if (!Stale()) return current.length;
    int start = controller ? controller->DefaultStateIndex() : -1;
    float len = start >= 0 ? controller->states[start].length : 1.0f;
    // Applies the same rule as Enter, so the reported length does not change once the animator
    // binds.
    return len > 0.0f ? len : 1.0f;
}

// Hashes the parameter names on each call, and serves only the getters of an animator that is
// still stale.
const AnimatorParameter* Animator::DefaultParameter(int hash) const {
    if (!controller) return nullptr;
    for (auto& p : controller->parameters)
        if (StringToHash(p.name) == hash) return &p;
    return nullptr;
}

void Animator::OnEnable() {
    // Re-enabling restarts the state machine, as a re-shown object restarts its animation.
    if (!keepAnimatorStateOnDisable || !everBound) Rebind();
}

bool Animator::HasState(int stateHash) const {
    // Hash 0 is refused because it stands for "nothing plays" in current and next.
    if (!controller) return stateHash != 0;
    if (!Stale()) {
        for (int h : stateHashes)
            if (h == stateHash) return true;
        return false;
    }
    return controller->FindState(stateHash) >= 0;
}

// Only builds the value; the caller decides whether it becomes current or next. Without a
// controller or a matching state, the index stays -1 and the length 1.
Animator::Playing Animator::Enter(int stateHash, float normalizedTime) const {
    Playing p;
    p.hash = stateHash;
    p.time = normalizedTime;
    if (controller) {
        for (size_t i = 0; i < stateHashes.size(); ++i)
            if (stateHashes[i] == stateHash) p.index = static_cast<int>(i);
        if (p.index >= 0) {
            float len = controller->states[p.index].length;
            // Advance divides by this length, so it must stay above zero; a NaN length fails the
            // comparison and becomes 1 as well.
            p.length = len > 0.0f ? len : 1.0f;
        }
    }
    return p;
}

void Animator::Play(int stateHash, int /*layer*/, float normalizedTime) {
    EnsureBound();
    if (!HasState(stateHash)) return;
    if (IsKeepTime(normalizedTime)) {
        if (next.hash == stateHash) {
            current = next;
        } else if (current.hash != stateHash) {
            current = Enter(stateHash, 0.0f);
        }
    } else {
        // An explicit time re-enters the state even if it is already playing.
        current = Enter(stateHash, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    }
    next = {};
    transitionDuration = transitionElapsed = 0.0f;
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    EnsureBound();
    if (!HasState(stateHash)) return;
    // Also catches kKeepTime, so the Play call below gets a finite time and enters the state
    // afresh.
    if (!std::isfinite(normalizedTimeOffset)) normalizedTimeOffset = 0.0f;
    // Written as a negated comparison so that a NaN duration also becomes an immediate switch.
    // With nothing playing there is nothing to blend from.
    if (!(normalizedDuration > 0.0f) || current.hash == 0) {
        Play(stateHash, layer, normalizedTimeOffset);
        return;
    }
    if (next.hash == stateHash) return;  // already fading into it
    if (next.hash == 0 && current.hash == stateHash) return;
    // The interrupted target keeps the time it had reached. After this line current and next
    // always name different states, because a request for the state in next has already returned.
    if (next.hash != 0) current = next;  // an interrupted fade jumps to its target
    next = Enter(stateHash, normalizedTimeOffset);
    // Measured on the current state's clock: 0.25 of a two-second state lasts half a second at
    // rate 1.
    transitionDuration = normalizedDuration;
    transitionElapsed = 0.0f;
}

float Animator::TransitionProgress() const {
    if (Stale() || next.hash == 0 || transitionDuration <= 0.0f) return 0.0f;
    return std::min(transitionElapsed / transitionDuration, 1.0f);
}

Animator::Parameter* Animator::FindParameter(int hash) {
    for (auto& p : params)
        if (p.hash == hash) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (auto& p : params)
        if (p.hash == hash) return &p;
    return nullptr;
}

// Binding comes first, since a later Rebind would clear the value just written. The type matters
// only when a parameter is created; an existing one keeps its own. The pointer goes into params,
// so it must be used before the vector grows or is cleared.
Animator::Parameter* Animator::ParameterForWrite(int hash, AnimatorParameterType type) {
    EnsureBound();
    if (auto* p = FindParameter(hash)) return p;
    if (controller) return nullptr;  // the controller lists every parameter there is
    params.push_back({hash, type, 0.0f, false});
    return &params.back();
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = ParameterForWrite(id, AnimatorParameterType::Float)) p->number = value;
}

void Animator::SetBool(int id, bool value) {
    if (auto* p = ParameterForWrite(id, AnimatorParameterType::Bool)) p->flag = value;
}

void Animator::SetTrigger(int id) {
    // The flag stays up until a transition consumes it, ResetTrigger clears it or the animator
    // rebinds.
    if (auto* p = ParameterForWrite(id, AnimatorParameterType::Trigger)) p->flag = true;
}

void Animator::ResetTrigger(int id) {
    if (auto* p = ParameterForWrite(id, AnimatorParameterType::Trigger)) p->flag = false;
}

float Animator::GetFloat(int id) const {
    if (Stale()) {
        auto* d = DefaultParameter(id);
        return d ? d->defaultFloat : 0.0f;
    }
    auto* p = FindParameter(id);
    return p ? p->number : 0.0f;
}

bool Animator::GetBool(int id) const {
    if (Stale()) {
        auto* d = DefaultParameter(id);
        // Triggers read false here, matching the value Rebind gives them.
        return d && d->type != AnimatorParameterType::Trigger && d->defaultBool;
    }
    auto* p = FindParameter(id);
    return p && p->flag;
}

bool Animator::HasParameter(int id) const {
    if (Stale()) return DefaultParameter(id) != nullptr;
    return FindParameter(id) != nullptr;
}

// Multiplies the animator's speed, the state's speed and its speed parameter: 2 × 0.5 × 3 gives 3.
// A speed parameter that does not exist reads as 0 and holds the state still; a negative product
// runs it backwards.
float Animator::StateRate(const Playing& state) const {
    float rate = speed;
    if (controller && state.index >= 0) {
        const AnimatorState& s = controller->states[state.index];
        rate *= s.speed;
        if (!s.speedParameter.empty())
            rate *= GetFloat(static_cast<std::size_t>(state.index) < speedHashes.size()
                                 ? speedHashes[static_cast<std::size_t>(state.index)]
                                 : StringToHash(s.speedParameter));
    }
    return rate;
}

void Animator::Tick(float dt) {
    EnsureBound();
    // Time and transitions move before the pose is written, so the tree shows the state this step
    // ended in.
    Advance(dt);
    if (!targets.empty()) ApplyPose();
}

void Animator::Advance(float dt) {
    if (current.hash == 0) return;
    float previous = current.time;
    // A step is in normalised time: 0.1 seconds at rate 1 in a two-second state adds 0.05.
    float step = dt * StateRate(current) / current.length;
    current.time += step;
    if (next.hash != 0) {
        next.time += dt * StateRate(next) / next.length;
        // The absolute value lets a fade progress while the current state runs backwards.
        transitionElapsed += std::fabs(step);
        if (transitionElapsed >= transitionDuration) {
            // The new state takes over with the time it gained during the fade.
            current = next;
            next = {};
            transitionDuration = transitionElapsed = 0.0f;
        }
        // No transitions are considered in a step that began with a fade, even if the fade has
        // just finished.
        return;
    }
    TakeTransitions(previous);
}

// All conditions must hold, so an empty list passes, which is how a transition with only an exit
// time fires. A parameter the animator does not have fails the whole transition.
bool Animator::ConditionsHold(const AnimatorTransition& t, const int* parameters) const {
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        const Parameter* p = FindParameter(parameters[i]);
        if (!p) return false;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p->flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p->flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = p->number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = p->number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Integers are stored as floats, which hold whole numbers exactly up to 16777216,
                // so exact comparison suits them.
                holds = p->number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p->number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears every trigger the conditions name, whatever their mode; bools keep their value.
void Animator::ConsumeTriggers(const AnimatorTransition& t, const int* parameters) {
    for (std::size_t i = 0; i < t.conditions.size(); ++i)
        if (auto* p = FindParameter(parameters[i]))
            if (p->type == AnimatorParameterType::Trigger) p->flag = false;
}

// Tries the transitions in authored order and takes the first that qualifies, at most one per
// step, so their order is their priority.
void Animator::TakeTransitions(float previousTime) {
    if (!controller) return;
    if (!NamesHashed()) HashNames();
    for (std::size_t i = 0; i < controller->transitions.size(); ++i) {
        const AnimatorTransition& t = controller->transitions[i];
        // A changed condition count shifts the start positions of later transitions, so everything
        // is hashed again. The reference below must be taken after this, because HashNames refills
        // the vector.
        if (transitionNames[i].count != t.conditions.size()) HashNames();
        const TransitionNames& names = transitionNames[i];
        const int to = names.to;
        if (t.from.empty()) {
            if (to == current.hash) continue;
        } else if (names.from != current.hash) {
            continue;
        }
        if (t.hasExitTime) {
            bool loops = current.index >= 0 && controller->states[current.index].loop;
            // A loop reaches its exit time once per pass, when the step crosses it. With exit time
            // 0.8, moving from 1.75 to 1.85 raises the floor from 0 to 1; moving on to 1.95 leaves
            // it at 1. A state that does not loop stays past its exit time and can wait there for
            // its conditions.
            bool reached = loops ? std::floor(previousTime - t.exitTime) <
                                       std::floor(current.time - t.exitTime)
                                 : current.time >= t.exitTime;
            if (!reached) continue;
        } else if (t.conditions.empty()) {
            continue;  // a transition needs a condition or an exit time
        }
        const int* parameters = conditionHashes.data() + names.conditions;
        // The target is checked before any trigger is consumed; otherwise a transition to an
        // unknown state would use them up and go nowhere.
        if (!HasState(to) || !ConditionsHold(t, parameters)) continue;
        ConsumeTriggers(t, parameters);
        CrossFade(to, t.duration);
        return;
    }
}

void Animator::UpdateAll(Scene& scene, float dt) {
    // Animators in the template store are not ticked, so this phase neither binds them nor poses
    // their trees.
    if (scene.isTemplateStore) return;
    for (Behaviour* b : scene.Tracked<Animator>(Scene::Tracking::ActiveObjects)) {
        auto* a = static_cast<Animator*>(b);
        if (a->enabled) a->Tick(dt);
    }
}
