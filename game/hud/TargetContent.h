// TargetContent: one row of a stage's target panel: a fish kind's icon, its count
// "current/target" while open, and the check mark once the target is met.
#pragma once

#include "game/model/FishType.h"
#include "platform/scene/Behaviour.h"

class Animator;
class UIImage;
class UIText;

class TargetContent : public Behaviour {
public:
    UIImage* fishImage = nullptr;
    UIText* fishCountText = nullptr;
    Animator* checkMarkObject = nullptr;
    FishType fishType = FishType::type1;

    template <class V>
    void Fields(V& v) {
        v("fishImage", fishImage);
        v("fishCountText", fishCountText);
        v("checkMarkObject", checkMarkObject);
        v("fishType", fishType);
    }
};
