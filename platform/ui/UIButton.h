// UIButton: a pressable UI element. Press and release report the pointer going down and
// up on it whether or not the button is interactable (the game decides what a press on
// a disabled upgrade button means); a click is reported only while it is interactable,
// counting the canvas groups above it.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UIEvent.h"

class UIButton : public Behaviour {
public:
    bool interactable = true;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
    }

    UIEvent onClick;
    UIEvent onPress;
    UIEvent onRelease;

    // Interactable, enabled, on an active object and not locked by a canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void Press();
    void Release();  // only after a Press
    void Click();    // nothing unless interactable

private:
    bool pressed = false;
};
