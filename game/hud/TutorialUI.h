// TutorialUI: the tutorial's pointers: the finger on the first fisherman, the arrow at an
// upgrade button and the finger on the locked spot.
#pragma once

#include "platform/scene/Behaviour.h"

class RectTransform;

class TutorialUI : public Behaviour {
public:
    RectTransform* fingerRoot = nullptr;
    RectTransform* arrowRoot = nullptr;
    RectTransform* speedUpFingerRoot = nullptr;
    RectTransform* unlockFungerRoot = nullptr;

    template <class V>
    void Fields(V& v) {
        v("fingerRoot", fingerRoot);
        v("arrowRoot", arrowRoot);
        v("speedUpFingerRoot", speedUpFingerRoot);
        v("unlockFungerRoot", unlockFungerRoot);
    }
};
