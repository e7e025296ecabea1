// AnimatorController: the authored state machine an Animator plays. States are named
// clips with a length in seconds and the tracks that move the animated tree while they
// play; parameters are floats, bools and triggers with their defaults; transitions move
// between states when their conditions hold. Content keeps these small: most of the game
// drives its animators with Play and CrossFade.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationTrack.h"
#include "platform/content/DataAsset.h"

class ContentReport;

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string name, float length = 1.0f, bool loop = false, float speed = 1.0f,
                  std::string speedParameter = {})
        : name(std::move(name)),
          length(length),
          loop(loop),
          speed(speed),
          speedParameter(std::move(speedParameter)) {}

    std::string name;
    float length = 1.0f;  // seconds of the clip; <= 0 counts as 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter;  // float parameter multiplying the speed; empty for none
    // A looping clip wraps its keys around; one that does not holds its last pose.
    std::vector<AnimationTrack> tracks;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("tracks", tracks);
    }
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultBool", defaultBool);
    }
};

// If/IfNot test a bool or trigger; Greater/Less/Equals/NotEqual compare a number.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (never into the state already playing)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of `from` at which the transition may start
    float duration = 0.0f;  // normalised to the length of `from`

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("duration", duration);
    }
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    template <class V>
    void Fields(V& v) {
        v("states", states);
        v("parameters", parameters);
        v("transitions", transitions);
        v("defaultState", defaultState);
    }

    // Index of the state with this name hash, or -1.
    int FindState(int hash) const;
    int DefaultStateIndex() const;  // -1 when there are no states
    bool HasTracks() const;

    // Reports clips that cannot play as authored (see AnimationTrack::Check) and a state
    // with two tracks for one path, whose second would undo the first. `file` is where
    // the controller was authored.
    void Check(ContentReport& report, const std::string& file) const;
};
