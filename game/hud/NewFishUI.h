// NewFishUI: the panel that shows a kind of fish caught for the first time.
#pragma once

#include "platform/scene/Behaviour.h"

class FishData;
class UIButton;
class UIImage;
class UIText;

class NewFishUI : public Behaviour {
public:
    UIButton* continueButton = nullptr;
    UIImage* fishImage = nullptr;
    UIText* fishName = nullptr;

    template <class V>
    void Fields(V& v) {
        v("continueButton", continueButton);
        v("fishImage", fishImage);
        v("fishName", fishName);
    }

    // Shows the fish's icon; the name stays as authored. Nothing happens for no fish.
    void Setup(FishData* fishData);
};
