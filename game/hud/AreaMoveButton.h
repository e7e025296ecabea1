// AreaMoveButton: a travel button of the HUD and the exclamation icon it shows while its
// neighbour stage is open but not yet visited.
#pragma once

#include "platform/scene/Behaviour.h"

class SceneObject;
class UIButton;

class AreaMoveButton : public Behaviour {
public:
    UIButton* button = nullptr;
    SceneObject* exclamationIcon = nullptr;

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("exclamationIcon", exclamationIcon);
    }
};
