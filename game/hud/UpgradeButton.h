// UpgradeButton: one upgrade button of the HUD: its type, its price text and whether the
// tutorial lets it be used. The press and release of its pointer are passed on through
// the two callbacks, to which the upgrade system adds its handlers at load.
#pragma once

#include "framework/Event.h"
#include "game/model/UpgradeType.h"
#include "platform/scene/Behaviour.h"

class UIButton;
class UIText;

class UpgradeButton : public Behaviour {
public:
    UpgradeButton() = default;
    // A copy keeps the authored fields; the handlers belong to the original's owners.
    UpgradeButton(const UpgradeButton& other);

    UIButton* button = nullptr;
    UpgradeType upgradeType = UpgradeType::AddCharacter;
    Corvel::Event<UpgradeButton*> onClickStartUpgradeButton;
    Corvel::Event<UpgradeButton*> onClickEndUpgradeButton;
    UIText* text = nullptr;
    bool forceInteractive = true;

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("upgradeType", upgradeType);
        v("text", text);
        v("forceInteractive", forceInteractive);
    }

    // Binds the button's press and release to OnButtonDown and OnButtonUp.
    void Awake() override;

    // Bound on the overlay to the press and the release of the button's pointer.
    void OnButtonDown();
    void OnButtonUp();
};
