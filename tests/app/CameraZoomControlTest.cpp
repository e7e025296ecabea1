// The camera's zoom end to end through the control interface: two fingers spreading on the
// water close the camera in, and closing them widens it, never past the range of the
// viewpoint shown; a pinch one of whose fingers began on the HUD zooms nothing. The state
// answer tells the field of view and the zoom's share of its range.
#include <cmath>
#include <string>
#include <utility>

#include "game/model/GameStat.h"
#include "game/model/Stage.h"
#include "tests/app/ControlFixture.h"

namespace {

using Point = std::pair<double, double>;

class CameraZoomControl : public ControlFixture {
protected:
    // Two fingers down at a and b, then each frame moved `step` pixels further apart along
    // x (negative: closer), then lifted; a second to settle.
    void Pinch(Point a, Point b, double step, int frames = 10) {
        Touch("began", a.first, a.second, 0);
        Touch("began", b.first, b.second, 1);
        Step(1);
        for (int i = 0; i < frames; ++i) {
            a.first -= step / 2;
            b.first += step / 2;
            Touch("moved", a.first, a.second, 0);
            Touch("moved", b.first, b.second, 1);
            Step(1);
        }
        Touch("ended", a.first, a.second, 0);
        Touch("ended", b.first, b.second, 1);
        Step(60);
    }
    Json Camera() { return State()["camera"]; }
    double FieldOfView() { return Camera()["fieldOfView"].get<double>(); }
    double Zoom() { return Camera()["zoom"].get<double>(); }
    // The field of view of the shown viewpoint's camera magnified `times` (the scene's
    // camera has 16 degrees).
    static double Magnified(double times) {
        const double rad = 3.14159265358979 / 180.0;
        return 2.0 * std::atan(std::tan(8.0 * rad) / times) / rad;
    }
    const AreaLevelInfo& Viewpoint() {
        return *Main().gameStat.currentStage->CurrentAreaLevelInfo();
    }

    // Open water below the island, where no fisherman stands.
    static constexpr Point Left{440, 1300}, Right{640, 1300};
};

TEST_F(CameraZoomControl, APinchZoomsTheCameraWithinTheViewpointsRange) {
    Start(FinishedTutorialRecord());
    const AreaLevelInfo& view = Viewpoint();
    ASSERT_LT(view.zoomMin, 1.0f);
    ASSERT_GT(view.zoomMax, 1.0f);
    // The camera starts as authored, somewhere inside the range.
    const double share = (1.0 - view.zoomMin) / (view.zoomMax - view.zoomMin);
    EXPECT_NEAR(Zoom(), share, 1e-5);
    EXPECT_NEAR(FieldOfView(), 16.0, 1e-3);

    Pinch(Left, Right, 20);  // 200 pixels apart more
    const double spread = Zoom();
    EXPECT_NEAR(spread, share + 200.0 / (0.6 * 1080), 1e-4);
    EXPECT_LT(FieldOfView(), 16.0);

    Pinch({340, 1300}, {740, 1300}, 60);  // more than the range has left
    EXPECT_EQ(Zoom(), 1.0);
    EXPECT_NEAR(FieldOfView(), Magnified(view.zoomMax), 1e-3);

    Pinch({140, 1300}, {940, 1300}, -70, 11);
    EXPECT_EQ(Zoom(), 0.0);
    EXPECT_NEAR(FieldOfView(), Magnified(view.zoomMin), 1e-3);
}

TEST_F(CameraZoomControl, APinchThatBeganOnTheHudDoesNotZoom) {
    Start(FinishedTutorialRecord());
    const auto button = Centre(State(), "Hud/Upgrades/IncomeButton");
    const double zoom = Zoom();
    const double fieldOfView = FieldOfView();
    struct Case {
        const char* what;
        Point first, second;
    };
    for (const Case& c : {Case{"the first finger on the HUD", button, Right},
                          Case{"the second finger on the HUD", Left, button}}) {
        SCOPED_TRACE(c.what);
        Pinch(c.first, c.second, 30);
        Pinch(c.first, c.second, -30);
        EXPECT_EQ(Zoom(), zoom);
        EXPECT_EQ(FieldOfView(), fieldOfView);
    }
}

}  // namespace
