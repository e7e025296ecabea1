// TargetContentsPerStage: building the rows of a stage's panel and refreshing them.
#include "game/hud/TargetContentsPerStage.h"

#include <string>

#include "game/hud/TargetContent.h"
#include "game/model/FishData.h"
#include "game/model/GameStat.h"
#include "game/model/Stage.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {

void WriteCount(TargetContent& row, const StageFishData& fish) {
    if (!row.fishCountText) return;
    row.fishCountText->text =
        std::to_string(fish.currentNumbers) + "/" + std::to_string(fish.maxGetNumbers);
}

// A met target swaps the count for the mark. Nothing here turns the count text back on, so a row
// goes from open to met and stays so. The mark's object is made active before Play is called on
// its animator.
void ShowCheckMark(TargetContent& row, bool playIntro) {
    if (row.fishCountText) row.fishCountText->sceneObject()->SetActive(false);
    if (!row.checkMarkObject) return;
    row.checkMarkObject->sceneObject()->SetActive(true);
    if (playIntro) row.checkMarkObject->Play(TargetContentsPerStage::checkMarkIntroHash, -1);
}

}  // namespace

TargetContentsPerStage::TargetContentsPerStage(Stage* stage, SceneObject* rootObject,
                                               GameStat& gameStat)
    : stage(stage), rootObject(rootObject) {
    // With any of these missing the panel keeps its stage and root but has no rows, and later
    // updates then find nothing to change.
    if (!stage || !rootObject || !gameStat.targetContentPrefab) return;
    for (const StageFishData& fish : stage->stageFishDatas) {
        if (fish.maxGetNumbers <= 0) continue;
        FishData* data = gameStat.GetFishDataPerFishType(fish.fishType);
        if (!data) continue;
        TargetContent* row = Instantiate(*gameStat.targetContentPrefab, &rootObject->transform());
        if (!row) continue;
        // The template stands where the first row goes; each further row goes one row's
        // height lower.
        if (auto* rect = row->sceneObject()->GetComponent<RectTransform>()) {
            const float step = rect->sizeDelta.y;
            // The offset counts rows already built, not entries seen, so a skipped kind leaves no
            // gap. With a height of 80 the first row moves by 0 and the third by 160.
            rect->SetAnchoredPosition(rect->anchoredPosition -
                                      glm::vec2(0.0f, step * static_cast<float>(contents.size())));
        }
        row->sceneObject()->name += std::to_string(contents.size());
        row->fishType = fish.fishType;
        if (fish.currentNumbers < fish.maxGetNumbers)
            WriteCount(*row, fish);
        else
            ShowCheckMark(*row, false);
        if (row->fishImage) row->fishImage->sprite = data->fishIcon;
        // Appended last, because the offset and the name suffix above both use the size as this
        // row's index.
        contents.push_back(row);
    }
}

void TargetContentsPerStage::UpdateAllContent() {
    if (!stage) return;
    for (const StageFishData& fish : stage->stageFishDatas) UpdateContent(fish);
}

// Reaching the target counts as met: 4 of 5 writes "4/5", 5 of 5 shows the mark. "Intro" starts on
// each call for a met target, so also whenever GamePlayUI shows the panel again.
void TargetContentsPerStage::UpdateContent(const StageFishData& stageFishData) {
    for (TargetContent* row : contents) {
        if (!row || row->fishType != stageFishData.fishType) continue;
        if (stageFishData.currentNumbers < stageFishData.maxGetNumbers)
            WriteCount(*row, stageFishData);
        else
            ShowCheckMark(*row, true);
    }
}
