// AreaLevelInfo: one growth step of an area: where the camera stands for it and the
// scenery it reveals. Authored inline in a stage's list.
#pragma once

class Transform;

struct AreaLevelInfo {
    Transform* cameraTransform = nullptr;
    Transform* areaRootTransform = nullptr;

    template <class V>
    void Fields(V& v) {
        v("cameraTransform", cameraTransform);
        v("areaRootTransform", areaRootTransform);
    }
};
