// GameClearUI: the panel offered when every stage of a level is clear. Its one button takes
// the player on to the next level; the stage half of the rules shows it and wires the button.
#pragma once

#include "platform/scene/Behaviour.h"

class UIButton;

class GameClearUI : public Behaviour {
public:
    UIButton* nextButton = nullptr;

    template <class V>
    void Fields(V& v) {
        v("nextButton", nextButton);
    }
};
