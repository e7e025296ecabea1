// ObjectLockComponent: a fishing spot that must be bought before use. `isLock` is saved
// per spot ID; the renderers light up while the player can afford `requireMoney`.
#pragma once

#include <vector>

#include "framework/IComponent.h"
#include "game/model/LockType.h"

class Renderer;
class Transform;
class WorldText;

class ObjectLockComponent : public Corvel::IComponent {
public:
    LockType lockType = LockType::Money;
    bool isLock = false;
    std::vector<Renderer*> renderers;
    Transform* lockObjectTransform = nullptr;
    Transform* lockSpotObjectTransform = nullptr;
    int requireMoney = 0;
    WorldText* moneyText = nullptr;
    bool isMoving = false;

    template <class V>
    void Fields(V& v) {
        v("lockType", lockType);
        v("isLock", isLock);
        v("renderers", renderers);
        v("lockObjectTransform", lockObjectTransform);
        v("lockSpotObjectTransform", lockSpotObjectTransform);
        v("requireMoney", requireMoney);
        v("moneyText", moneyText);
        v("isMoving", isMoving);
    }
};
