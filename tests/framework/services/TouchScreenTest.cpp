// The headless touch screen: device semantics (a finger stays down and reads Stationary,
// a lift is seen once), one change per finger per frame, and refusals of changes that do
// not fit the finger.
#include "framework/services/TouchScreen.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace {

using Change = Corvel::TouchScreen::Change;
using Corvel::TouchInfo;

// Queues finger changes on a headless touch screen, steps it frame by frame, and checks the phase,
// position and order of the touches it lists. A change is accepted or refused at the moment it is
// queued, but an accepted one shows only after a later BeginFrame has applied it, so the tests
// queue first and step afterwards. The fixture keeps the refusal text of the latest change in
// lastError. PhaseOf looks a finger up by its id, because a finger's index in the list need not
// match its id.
class TouchScreenTest : public ::testing::Test {
protected:
    // The position defaults to (10, 20), so a change that must carry none has to pass std::nullopt
    // explicitly.
    bool Queue(int finger, Change change, std::optional<glm::vec2> at = glm::vec2(10, 20)) {
        std::string error;
        const bool ok = screen.Queue(finger, change, at, error);
        lastError = error;
        return ok;
    }
    // The phase of the finger this frame, None when it is not listed.
    TouchInfo PhaseOf(int finger) const {
        for (int i = 0; i < screen.TouchCount(); ++i)
            if (screen.GetTouch(i).fingerId == finger) return screen.GetTouch(i).phase;
        return TouchInfo::None;
    }

    Scene scene{"empty"};
    Corvel::TouchScreen screen;
    std::string lastError;
};

TEST_F(TouchScreenTest, ATapIsTwoFramesAndTheFingerIsGoneOnTheThird) {
    ASSERT_TRUE(Queue(0, Change::Began));
    // Accepted before any frame has run: the lift is judged against the finger as the queued Began
    // will leave it, not as it is now.
    ASSERT_TRUE(Queue(0, Change::Ended, std::nullopt));
    screen.BeginFrame(scene);
    EXPECT_EQ(PhaseOf(0), TouchInfo::Began);
    screen.BeginFrame(scene);
    EXPECT_EQ(PhaseOf(0), TouchInfo::Ended);
    EXPECT_EQ(screen.GetTouch(0).position, glm::vec2(10, 20));  // lifted where it was
    screen.BeginFrame(scene);
    EXPECT_EQ(screen.TouchCount(), 0);
}

TEST_F(TouchScreenTest, AFingerDownStaysStationaryUntilItMoves) {
    Queue(0, Change::Began);
    screen.BeginFrame(scene);
    // The frame before the loop used up the Began, so each further frame without a queued change
    // reads Stationary.
    for (int i = 0; i < 3; ++i) {
        screen.BeginFrame(scene);
        EXPECT_EQ(PhaseOf(0), TouchInfo::Stationary);
    }
    Queue(0, Change::Moved, glm::vec2(40, 50));
    screen.BeginFrame(scene);
    EXPECT_EQ(PhaseOf(0), TouchInfo::Moved);
    EXPECT_EQ(screen.GetTouch(0).position, glm::vec2(40, 50));
    // Moved lasts one frame; the finger then rests at the new position.
    screen.BeginFrame(scene);
    EXPECT_EQ(PhaseOf(0), TouchInfo::Stationary);
    EXPECT_EQ(screen.GetTouch(0).position, glm::vec2(40, 50));
}

TEST_F(TouchScreenTest, FingersChangeIndependentlyOneChangeEachPerFrame) {
    Queue(1, Change::Began);
    Queue(1, Change::Moved, glm::vec2(30, 30));
    Queue(1, Change::Ended, std::nullopt);
    // Applies only finger 1's Began; its move and its lift stay queued.
    screen.BeginFrame(scene);
    Queue(0, Change::Began);
    screen.BeginFrame(scene);
    EXPECT_EQ(PhaseOf(0), TouchInfo::Began);
    EXPECT_EQ(PhaseOf(1), TouchInfo::Moved);
    // Four changes were queued, one ran in the first frame and two in the second, which leaves
    // finger 1's lift.
    EXPECT_EQ(screen.PendingChanges(), 1);
    // Listed in the order they went down.
    EXPECT_EQ(screen.GetTouch(0).fingerId, 1);
    EXPECT_EQ(screen.GetTouch(1).fingerId, 0);
    screen.BeginFrame(scene);
    EXPECT_EQ(PhaseOf(0), TouchInfo::Stationary);
    EXPECT_EQ(PhaseOf(1), TouchInfo::Ended);
    screen.BeginFrame(scene);
    // Finger 1's lift was listed in the frame before, so it drops out now and finger 0 moves up to
    // index 0.
    EXPECT_EQ(screen.TouchCount(), 1);
    EXPECT_EQ(screen.GetTouch(0).fingerId, 0);
}

TEST_F(TouchScreenTest, ChangesThatDoNotFitTheFingerAreRefused) {
    struct Case {
        const char* what;
        int finger;
        Change change;
        std::optional<glm::vec2> at;
        const char* error;
    };
    ASSERT_TRUE(Queue(2, Change::Began));  // finger 2 will be down; the others are up
    for (const Case& c : {
             Case{"a second began", 2, Change::Began, glm::vec2(1, 1), "finger 2 is already down"},
             Case{"a move of a finger that is up", 0, Change::Moved, glm::vec2(1, 1),
                  "finger 0 is not down"},
             Case{"a lift of a finger that is up", 0, Change::Ended, std::nullopt,
                  "finger 0 is not down"},
             Case{"a cancel of a finger that is up", 3, Change::Canceled, std::nullopt,
                  "finger 3 is not down"},
             Case{"began without a position", 0, Change::Began, std::nullopt,
                  "began needs a position"},
             Case{"a finger past the last", 10, Change::Began, glm::vec2(1, 1),
                  "finger must be from 0 to 9"},
             Case{"a negative finger", -1, Change::Began, glm::vec2(1, 1),
                  "finger must be from 0 to 9"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Queue(c.finger, c.change, c.at));
        EXPECT_EQ(lastError, c.error);
        // The one pending change is finger 2's Began: a refused change must leave the queue as it
        // was.
        EXPECT_EQ(screen.PendingChanges(), 1);
    }
    // Once the queued lift has run in order, a new touch of the same finger fits.
    ASSERT_TRUE(Queue(2, Change::Ended, std::nullopt));
    EXPECT_TRUE(Queue(2, Change::Began));
}

TEST_F(TouchScreenTest, ClearLiftsEverythingWithoutAReport) {
    Queue(0, Change::Began);
    Queue(0, Change::Ended, std::nullopt);
    // Applies the Began and leaves the lift queued, so Clear meets both a finger that is down and
    // a pending change.
    screen.BeginFrame(scene);
    screen.Clear();
    EXPECT_EQ(screen.TouchCount(), 0);
    EXPECT_EQ(screen.PendingChanges(), 0);
    EXPECT_FALSE(screen.WillBeDown(0));
}

}  // namespace
