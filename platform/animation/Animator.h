// Animator: plays the states of an AnimatorController on a scene object. States and
// parameters are addressed by Animator::StringToHash of their names. The animation phase
// advances the current state's normalised time by dt × speed ÷ clip length, finishes
// cross-fades and takes the controller's transitions (consuming the triggers they use).
//
// Then it poses the tree: every object a track of any state names is bound once, by its
// path, when the animator binds its controller, and its rest pose is taken at that moment.
// Each step writes the channels the controller animates on those objects, as the rest pose
// moved by the current state's offsets (blended into the next state's by the fade's
// progress); a state without a track for an object holds it at rest. Paths are found again
// only when the scene's hierarchy changed; an object that left the tree goes back to rest
// and is let go.
//
// Without a controller any state hash is accepted (as a one-second clip) and parameters
// are made on first use, so code can drive a bare animator; with a controller, unknown
// states and parameters are ignored.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Behaviour.h"

class Scene;
class Transform;

class Animator : public Behaviour {
public:
    // Play's default time: a state that is already playing goes on from where it is.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // A copy keeps the authored fields and starts from the controller's default state.
    Animator(const Animator& other);

    AnimatorController* controller = nullptr;
    float speed = 1.0f;
    bool keepAnimatorStateOnDisable = false;

    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    }

    // FNV-1a over the name's bytes, as a signed 32-bit id; stable across runs and builds.
    static int StringToHash(std::string_view name);

    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    // Blends into the state over `normalizedDuration` of the current state's length.
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);

    void SetFloat(int id, float value);
    void SetInteger(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInteger(int id) const { return static_cast<int>(GetFloat(id)); }
    bool GetBool(int id) const;  // triggers read as bools too
    bool HasParameter(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // Until the animator first plays (or after its controller changed) these report the
    // controller's default state, as the first step will.
    bool HasState(int stateHash) const;
    int CurrentStateHash() const;                                           // 0 when nothing plays
    float NormalizedTime() const { return Stale() ? 0.0f : current.time; }  // grows past 1
    bool IsInTransition() const { return !Stale() && next.hash != 0; }
    int NextStateHash() const { return Stale() ? 0 : next.hash; }
    float NextNormalizedTime() const { return Stale() ? 0.0f : next.time; }
    float TransitionProgress() const;  // 0..1 while in transition, else 0
    float CurrentStateLength() const;

    // Back to the controller's default state and parameter defaults.
    void Rebind();
    // One animation step of this animator, its pose included; the phase calls it for every
    // active one.
    void Tick(float dt);
    // The object a track's path is bound to, or nullptr (a path no track names, or one that
    // names no object below this one). Binds first, as a step would.
    Transform* BoundTransform(std::string_view path);
    // The animation phase: ticks every enabled animator of the scene's active objects.
    static void UpdateAll(Scene& scene, float dt);

    void OnEnable() override;

private:
    struct Playing {
        int hash = 0;
        int index = -1;  // into the controller's states; -1 without a controller
        float time = 0.0f;
        float length = 1.0f;
    };
    struct Parameter {
        int hash;
        AnimatorParameterType type;
        float number;
        bool flag;
    };

    struct Target {
        Transform* transform = nullptr;
        const std::string* path = nullptr;  // in the controller's tracks
        int channels = 0;                   // AnimationTrack::Channel, of every state
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        // The rotation last written and the Euler offset it came from: a held or unanimated
        // rotation is not turned into a quaternion again every step.
        glm::vec3 lastEuler{0.0f};
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool rotationKnown = false;
    };
    struct Offset {
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};
        glm::vec3 scale{1.0f};
    };
    struct BoundTrack {
        int target;
        const AnimationTrack* track;
    };

    bool Stale() const { return !everBound || bound != controller; }
    void Advance(float dt);
    // The lists for the bound controller's tracks (made again only for another controller).
    void BindTracks();
    // Finds the paths' objects; a newly found one gives its rest pose.
    void ResolveTargets();
    void SampleState(const Playing& state, std::vector<Offset>& out) const;
    void ApplyPose();
    void EnsureBound();
    const AnimatorParameter* DefaultParameter(int hash) const;
    Playing Enter(int stateHash, float normalizedTime) const;
    float StateRate(const Playing& state) const;
    Parameter* FindParameter(int hash);
    const Parameter* FindParameter(int hash) const;
    Parameter* ParameterForWrite(int hash, AnimatorParameterType type);
    void TakeTransitions(float previousTime);
    // `parameters`: the hashes of the transition's conditions' parameters, in order.
    bool ConditionsHold(const AnimatorTransition& t, const int* parameters) const;
    void ConsumeTriggers(const AnimatorTransition& t, const int* parameters);
    // The name hashes the state machine compares every step, made once per binding.
    void HashNames();
    bool NamesHashed() const;

    const AnimatorController* bound = nullptr;
    bool everBound = false;
    std::vector<int> stateHashes;  // of the bound controller's states, in order
    std::vector<int> speedHashes;  // of each state's speed parameter (0 for none)
    struct TransitionNames {
        int from;
        int to;
        std::uint32_t conditions;  // its conditions' parameters start here in conditionHashes
        std::size_t count;         // of its conditions
    };
    std::vector<TransitionNames> transitionNames;  // of the controller's transitions, in order
    std::vector<int> conditionHashes;
    std::vector<Parameter> params;
    Playing current;
    Playing next;
    float transitionDuration = 0.0f;  // in current-state normalised time
    float transitionElapsed = 0.0f;

    const AnimatorController* tracksOf = nullptr;
    bool tracksBound = false;
    std::vector<Target> targets;
    std::vector<BoundTrack> boundTracks;     // every state's, in state order
    std::vector<std::uint32_t> stateTracks;  // state i's are [stateTracks[i], stateTracks[i + 1])
    std::vector<Offset> currentOffsets;
    std::vector<Offset> nextOffsets;
    const Scene* resolvedScene = nullptr;
    std::uint64_t resolvedHierarchy = 0;
    bool resolved = false;
};
