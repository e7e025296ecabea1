// GameOverUI: the panel a game built on the framework offers when a run is lost. It holds
// the one button that lets the player carry on; whoever shows the panel wires the button.
// Merge Anglers has no losing, so nothing in it shows this panel.
#pragma once

#include "platform/scene/Behaviour.h"

class UIButton;

namespace Corvel {

class GameOverUI : public Behaviour {
public:
    UIButton* continueButton = nullptr;

    template <class V>
    void Fields(V& v) {
        v("continueButton", continueButton);
    }
};

}  // namespace Corvel
