// CanvasGroup: one walk up the parents per question; UI trees are shallow.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace {
// Visits the object's own enabled groups first, then those of each ancestor up to the root.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& b : t->sceneObject()->Behaviours()) {
            auto* g = BehaviourTypes::Cast<CanvasGroup>(b.get());
            if (!g || !g->enabled) continue;
            visit(*g);
            // Only remembered here, so the remaining groups on this same object are still visited
            // before the walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    // Clamping each factor keeps an alpha above 1 from cancelling a fade: 2 and 0.5 give 0.5, not
    // 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    // Stays true when no enabled group is found.
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}
