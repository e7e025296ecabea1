// Definition: the game's global constants and the animator and layer identifiers every
// system shares. The identifiers are worked out once per process from their names, so
// the animator controllers and the content must use the same names. The two layers are
// defined in the layer table if content has not named them yet, which gives them the
// same numbers for the whole run.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/scene/Layers.h"

class Definition {
public:
    Definition() = delete;

    static constexpr float vectorCutoffSize = 0.1f;
    static constexpr float cutOffSpeed = 0.001f;
    static constexpr std::string_view BasicSaveDataName = "BasicSave";
    static constexpr std::int64_t minFreeBytes = 30;

    static inline const int idleAnimHash = Animator::StringToHash("Idle");
    static inline const int fallingAnimHash = Animator::StringToHash("Falling");
    static inline const int pinchHash = Animator::StringToHash("Pinched");
    static inline const int groundingHash = Animator::StringToHash("Grounding");
    static inline const int normalLayer = Layers::Define("Character");
    static inline const int effectLayer = Layers::Define("EffectCharacter");
    static inline const int speedHash = Animator::StringToHash("Speed");
};
