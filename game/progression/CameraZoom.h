// CameraZoom: how far the player has zoomed the camera in, as a share of the range the
// viewpoint allows (0 the widest view, 1 the closest). A viewpoint's range magnifies the
// camera's own field of view from zoomMin to zoomMax times; a pinch moves the share aimed
// at and the share eases after it, so the picture never jumps. Travel keeps the share: a
// flight only blends the range of the viewpoint left into the one reached.
#pragma once

struct AreaLevelInfo;

class CameraZoom {
public:
    // A pinch whose fingers' distance changes by this share of the screen's shorter side
    // crosses the whole range.
    static constexpr float RangeOfScreen = 0.6f;
    // How quickly the share follows its aim: the rest to go shrinks by e each 1/12 s.
    static constexpr float Sharpness = 12.0f;

    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    // A viewpoint's range; one that cannot magnify (none, or broken values) stays at 1.
    static Range RangeOf(const AreaLevelInfo* info);

    // The camera's own field of view (degrees) in the range of the first viewpoint. The
    // share starts where the camera is not magnified at all, held to the range.
    void Start(float fieldOfView, Range startRange);
    bool IsStarted() const { return started; }

    // Moves the share aimed at by a pinch of `pixels` (positive: spread, zoom in); nothing
    // where the range is empty.
    void Pinch(float pixels, float screenShorterSide);
    // Eases the share toward its aim by one frame.
    void Step(float deltaTime);
    // The range between two viewpoints, `t` of the way (0..1) from `from` to `to`.
    void BlendRange(Range from, Range to, float t);

    Range CurrentRange() const { return range; }
    float Share() const { return share; }
    float TargetShare() const { return target; }
    // The camera's field of view for the share in the current range (degrees).
    float FieldOfView() const;

private:
    bool started = false;
    float baseFieldOfView = 60.0f;
    Range range;
    float share = 0.0f;
    float target = 0.0f;
};
