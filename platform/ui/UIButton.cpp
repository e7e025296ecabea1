// UIButton: the three callbacks and the interactable rule.
#include "platform/ui/UIButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

bool UIButton::IsInteractable() const {
    return interactable && IsActiveAndEnabled() &&
           CanvasGroup::EffectiveInteractable(*sceneObject());
}

void UIButton::Press() {
    pressed = true;
    onPress.Invoke();
}

void UIButton::Release() {
    if (!pressed) return;
    // Cleared before the listeners run, so one that calls Release() again stops at the check
    // above.
    pressed = false;
    onRelease.Invoke();
}

void UIButton::Click() {
    // Tested at click time, so a button disabled since its press reports none.
    if (IsInteractable()) onClick.Invoke();
}
