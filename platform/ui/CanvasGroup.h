// CanvasGroup: fades, locks or lets pointers through a whole UI subtree. Alpha multiplies
// down the tree; interactable and blocksRaycasts are and-ed down it. A group with
// ignoreParentGroups stops the walk: groups above it have no say below it. Disabled
// groups have no effect.
#pragma once

#include "platform/scene/Behaviour.h"

class SceneObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    // What the groups on the object and above it make of it.
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);
};
