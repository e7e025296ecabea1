// MoneyEffectComponent: the floating "$ +amount" text shown where a fish pays.
#pragma once

#include "framework/IComponent.h"

class RectTransform;
class UIText;

class MoneyEffectComponent : public Corvel::IComponent {
public:
    UIText* moneyText = nullptr;
    RectTransform* rootTransform = nullptr;

    template <class V>
    void Fields(V& v) {
        v("moneyText", moneyText);
        v("rootTransform", rootTransform);
    }
};
