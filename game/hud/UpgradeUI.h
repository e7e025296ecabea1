// UpgradeUI: the upgrade buttons in screen order and the animation played on every
// income purchase.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"

class SceneObject;
class UpgradeButton;

class UpgradeUI : public Behaviour {
public:
    std::vector<UpgradeButton*> upgradeButtons;
    SceneObject* incomeupAnimator = nullptr;

    template <class V>
    void Fields(V& v) {
        v("upgradeButtons", upgradeButtons);
        v("incomeupAnimator", incomeupAnimator);
    }
};
