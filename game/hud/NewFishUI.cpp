// NewFishUI: filling the panel for one fish.
#include "game/hud/NewFishUI.h"

#include "game/model/FishData.h"
#include "platform/ui/UIImage.h"

void NewFishUI::Setup(FishData* fishData) {
    if (!fishData || !fishImage) return;
    fishImage->sprite = fishData->fishIcon;
}
