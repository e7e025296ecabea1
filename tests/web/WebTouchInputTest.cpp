// The browser's pointers as the game's touches: where a point of the page lands on the
// screen, one change per finger and frame with moves merged, finger slots for arbitrary
// touch identifiers and the mouse, and what is ignored.
#include "web/WebTouchInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using Phase = WebTouchInput::Phase;
using Corvel::TouchInfo;

struct Seen {
    int finger;
    TouchInfo phase;
    glm::vec2 at;
};

class WebTouches : public ::testing::Test {
protected:
    // A 270 x 480 CSS-pixel canvas drawn at twice that: 540 x 960 pixels.
    void SetUp() override { input.SetView({270.0f, 480.0f}, {540, 960}); }

    // One frame: what the input hands over, as the game sees it.
    std::vector<Seen> Frame() {
        input.Feed(screen);
        screen.BeginFrame(scene);
        std::vector<Seen> seen;
        for (int i = 0; i < screen.TouchCount(); ++i) {
            const auto touch = screen.GetTouch(i);
            seen.push_back({touch.fingerId, touch.phase, touch.position});
        }
        return seen;
    }

    WebTouchInput input;
    Corvel::TouchScreen screen;
    Engine engine;
    Scene scene{"Touches", &engine};
};

TEST_F(WebTouches, APagePointLandsInScreenPixelsFromTheBottomLeft) {
    EXPECT_EQ(input.ToScreen({0.0f, 0.0f}), glm::vec2(0.0f, 960.0f));
    EXPECT_EQ(input.ToScreen({270.0f, 480.0f}), glm::vec2(540.0f, 0.0f));
    EXPECT_EQ(input.ToScreen({100.0f, 30.0f}), glm::vec2(200.0f, 900.0f));
}

TEST_F(WebTouches, ATapBetweenTwoFramesIsAPressThenARelease) {
    input.Pointer(7, Phase::Began, {100.0f, 30.0f});
    input.Pointer(7, Phase::Ended, {100.0f, 30.0f});
    auto first = Frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, TouchInfo::Began);
    EXPECT_EQ(first[0].at, glm::vec2(200.0f, 900.0f));
    auto second = Frame();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].phase, TouchInfo::Ended);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WebTouches, MovesBeforeAFrameAreOneMoveToTheLastPoint) {
    input.Pointer(3, Phase::Began, {10.0f, 10.0f});
    Frame();
    for (float x : {20.0f, 30.0f, 40.0f}) input.Pointer(3, Phase::Moved, {x, 10.0f});
    auto moved = Frame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, TouchInfo::Moved);
    EXPECT_EQ(moved[0].at, glm::vec2(80.0f, 940.0f));
    // Nothing new: the finger rests where it is.
    auto resting = Frame();
    ASSERT_EQ(resting.size(), 1u);
    EXPECT_EQ(resting[0].phase, TouchInfo::Stationary);
}

TEST_F(WebTouches, FingersTakeTheLowestFreeSlotsAndTheMouseItsOwn) {
    input.Pointer(1041, Phase::Began, {10.0f, 10.0f});
    input.Pointer(17, Phase::Began, {50.0f, 50.0f});
    input.Pointer(WebTouchInput::Mouse, Phase::Began, {90.0f, 90.0f});
    auto seen = Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].finger, 0);
    EXPECT_EQ(seen[1].finger, 1);
    EXPECT_EQ(seen[2].finger, WebTouchInput::MouseSlot);
    // Two fingers down together: the pinch reads both.
    input.Pointer(1041, Phase::Moved, {0.0f, 0.0f});
    input.Pointer(17, Phase::Moved, {60.0f, 60.0f});
    seen = Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, TouchInfo::Moved);
    EXPECT_EQ(seen[1].phase, TouchInfo::Moved);
}

TEST_F(WebTouches, ANewFingerDoesNotWaitForTheLiftOfTheLastOne) {
    input.Pointer(1, Phase::Began, {10.0f, 10.0f});
    Frame();
    // The first lifts and a second goes down before the next frame.
    input.Pointer(1, Phase::Ended, {10.0f, 10.0f});
    input.Pointer(2, Phase::Began, {20.0f, 20.0f});
    auto seen = Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].finger, 0);
    EXPECT_EQ(seen[0].phase, TouchInfo::Ended);
    EXPECT_EQ(seen[1].finger, 1);
    EXPECT_EQ(seen[1].phase, TouchInfo::Began);
}

TEST_F(WebTouches, PointersThatNeverBeganHereAreIgnored) {
    input.Pointer(5, Phase::Moved, {10.0f, 10.0f});
    input.Pointer(6, Phase::Ended, {10.0f, 10.0f});
    input.Pointer(WebTouchInput::Mouse, Phase::Moved, {10.0f, 10.0f});  // a hovering mouse
    EXPECT_FALSE(input.Pending());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WebTouches, APressOfAFingerStillDownEndsTheOldTouchFirst) {
    input.Pointer(4, Phase::Began, {10.0f, 10.0f});
    Frame();
    input.Pointer(4, Phase::Began, {30.0f, 30.0f});  // its lift was lost
    auto seen = Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchInfo::Canceled);
    EXPECT_EQ(seen[1].phase, TouchInfo::Began);
    EXPECT_EQ(seen[1].at, glm::vec2(60.0f, 900.0f));
}

TEST_F(WebTouches, AllAtOnceQueuesEveryChangeInOrder) {
    input.Pointer(9, Phase::Began, {10.0f, 10.0f});
    input.Pointer(9, Phase::Moved, {20.0f, 20.0f});
    input.Pointer(9, Phase::Ended, {20.0f, 20.0f});
    input.FeedAll(screen);
    EXPECT_FALSE(input.Pending());
    EXPECT_EQ(screen.PendingChanges(), 3);
}

}  // namespace
