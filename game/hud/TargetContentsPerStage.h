// TargetContentsPerStage: the target panel of one stage, built at load under the HUD:
// its root and one row per fish kind with a target, in the stage's order.
#pragma once

#include <vector>

#include "platform/animation/Animator.h"

class SceneObject;
class Stage;
class TargetContent;

struct TargetContentsPerStage {
    Stage* stage = nullptr;
    SceneObject* rootObject = nullptr;
    std::vector<TargetContent*> contents;

    static inline const int checkMarkIntroHash = Animator::StringToHash("Intro");

    template <class V>
    void Fields(V& v) {
        v("stage", stage);
        v("rootObject", rootObject);
        v("contents", contents);
    }
};
