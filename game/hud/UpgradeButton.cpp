// UpgradeButton: passing press and release on to whoever listens.
#include "game/hud/UpgradeButton.h"

#include "platform/ui/UIButton.h"

// The two events are left out of the list and so start without handlers. A field added to the
// class must be added here too, or copies get its default.
UpgradeButton::UpgradeButton(const UpgradeButton& other)
    : Behaviour(other),
      button(other.button),
      upgradeType(other.upgradeType),
      text(other.text),
      forceInteractive(other.forceInteractive) {}

void UpgradeButton::Awake() {
    if (!button) return;
    // The handlers capture this, so the component must outlive their use by the button.
    button->onPress.AddListener([this] { OnButtonDown(); });
    button->onRelease.AddListener([this] { OnButtonUp(); });
}

void UpgradeButton::OnButtonDown() {
    onClickStartUpgradeButton.Raise(this);
}

void UpgradeButton::OnButtonUp() {
    onClickEndUpgradeButton.Raise(this);
}
