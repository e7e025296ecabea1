// TargetContentsPerStage: the target panel of one stage, built at load under the HUD:
// its root and one row per fish kind with a target, in the stage's order, each row
// placed below the one before it.
#pragma once

#include <vector>

#include "platform/animation/Animator.h"

class GameStat;
class SceneObject;
class Stage;
class TargetContent;
struct StageFishData;

struct TargetContentsPerStage {
    Stage* stage = nullptr;
    SceneObject* rootObject = nullptr;
    std::vector<TargetContent*> contents;

    static inline const int checkMarkIntroHash = Animator::StringToHash("Intro");

    TargetContentsPerStage() = default;
    // One row for every target above zero whose kind has data (others get none); a
    // target already met shows its check mark at once, without "Intro".
    TargetContentsPerStage(Stage* stage, SceneObject* rootObject, GameStat& gameStat);

    template <class V>
    void Fields(V& v) {
        v("stage", stage);
        v("rootObject", rootObject);
        v("contents", contents);
    }

    void UpdateAllContent();
    // Rewrites every row of the entry's kind: the counts while open, else the check mark
    // with its "Intro".
    void UpdateContent(const StageFishData& stageFishData);
};
