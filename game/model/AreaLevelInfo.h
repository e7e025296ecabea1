// AreaLevelInfo: one growth step of an area: where the camera stands for it, how far the
// player may zoom there (the camera's field of view magnified from zoomMin to zoomMax
// times; 1 is the camera as authored) and the scenery it reveals. Authored inline in a
// stage's list.
#pragma once

class Transform;

struct AreaLevelInfo {
    Transform* cameraTransform = nullptr;
    Transform* areaRootTransform = nullptr;
    float zoomMin = 1.0f;
    float zoomMax = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("cameraTransform", cameraTransform);
        v("areaRootTransform", areaRootTransform);
        v("zoomMin", zoomMin);
        v("zoomMax", zoomMax);
    }
};
