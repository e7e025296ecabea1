// The gesture step over a scripted device: begin/move/stay/end events, the double-tap
// window, the long touch, the pinch, and touches the HUD has taken.
#include "framework/services/TouchSystem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/services/ITouchSource.h"
#include "framework/services/MultiPlatformTouchUtils.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::ITouchSource;
using Corvel::MultiPlatformTouchUtils;
using Corvel::TouchInfo;

// A device whose fingers the test sets frame by frame; the HUD covers x < 100.
class ScriptedSource : public ITouchSource {
public:
    // The list order is what GetTouch sees: an index is a place in this list, not a finger id, so
    // a test can move a finger to another place by rewriting the list.
    std::vector<Touch> touches;
    // The button flags are plain state that the tests set and clear by hand; down, for example,
    // stays true over any number of frames until a test turns it off.
    bool mouse = false, down = false, held = false, up = false;
    glm::vec2 mousePosition{0.0f};
    // When false, IsPointerOverUI reports that it got no answer, whatever the position is.
    bool uiAvailable = true;
    int uiQuestions = 0;
    bool pinchOut = false, pinchIn = false;
    float wheel = 0.0f;

    bool IsMouseHost() const override { return mouse; }
    int TouchCount() const override { return static_cast<int>(touches.size()); }
    // There is no bounds check, so the index has to stay below TouchCount().
    Touch GetTouch(int index) const override { return touches[static_cast<std::size_t>(index)]; }
    bool MouseButtonDown() const override { return down; }
    bool MouseButtonHeld() const override { return held; }
    bool MouseButtonUp() const override { return up; }
    glm::vec2 MousePosition() const override { return mousePosition; }
    bool PinchOutKeyHeld() const override { return pinchOut; }
    bool PinchInKeyHeld() const override { return pinchIn; }
    float WheelNotches() const override { return wheel; }
    // Looks the finger up by id and tests its scripted position against x < 100. On a mouse host
    // an id that is not in the list takes the mouse position. Otherwise it takes (-1, -1), which
    // lies in the HUD's area, so an unknown finger counts as covered as long as the HUD can be
    // asked.
    bool IsPointerOverUI(int fingerId, bool& answered) const override {
        // The interface makes this method const, so the counter is reached through a cast. That is
        // valid because the fixture's source is not a const object.
        ++const_cast<ScriptedSource*>(this)->uiQuestions;
        answered = uiAvailable;
        glm::vec2 at = mouse ? mousePosition : glm::vec2(-1.0f);
        for (const Touch& t : touches)
            if (t.fingerId == fingerId) at = t.position;
        // Without an answer the result is false, so a caller has to read answered to tell "not
        // covered" from "could not ask".
        return uiAvailable && at.x < 100.0f;
    }
};

class TouchSystemTest : public ::testing::Test {
protected:
    // One frame at 60 per second; the tests turn seconds into frame counts with it, so 0.25 s is
    // 15 frames.
    static constexpr float Frame = 1.0f / 60.0f;

    // Builds a host with the touch system as the one system passed in, then points the touch
    // utilities at the scripted source and records the gesture events by name.
    TouchSystemTest() {
        // The registration is static and would carry over from an earlier test, so it is cleared
        // before Init declares the empty component and group lists.
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<>, Corvel::GroupList<>>();
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::TouchSystem>(true));
        host = std::make_unique<Corvel::MasterSystem>(nullptr, std::move(systems));
        // The vector was moved into the host, so the pointer is taken from the host's own list. It
        // is a borrowed pointer, valid as long as the host lives.
        touch = static_cast<Corvel::TouchSystem*>(host->systems[0].get());
        MultiPlatformTouchUtils::Reset();
        MultiPlatformTouchUtils::SetSource(&source);
        auto& events = *host->gameEvent;
        Record(events.onOneTouchBegin, "begin");
        Record(events.onOneTouchMove, "move");
        Record(events.onOneTouchStayed, "stay");
        Record(events.onOneTouchEnded, "end");
        Record(events.onOneTouchCanceled, "cancel");
        Record(events.onDoubleTouch, "double");
        Record(events.onLongTouchBegin, "long");
        // Pinches go into a list of their own with their size, so comparing log with an exact list
        // of names says nothing about them.
        events.onPinch.Subscribe(this, [this](float pixels) { pinches.push_back(pixels); });
    }
    // The utilities are reset while source, whose address they were given, still exists. The host
    // is destroyed before the registration is cleared, the reverse of the order in which they were
    // set up.
    ~TouchSystemTest() override {
        MultiPlatformTouchUtils::Reset();
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }

    // The name is captured by value because the parameter is gone by the time the event is raised.
    // The position that comes with the event is dropped.
    void Record(Corvel::Event<glm::vec3>& event, std::string name) {
        event.Subscribe(this, [this, name](glm::vec3) { log.push_back(name); });
    }

    // One frame with finger 0 in the phase at the position (None: no finger at all).
    void Frame0(TouchInfo phase, glm::vec2 at = {500, 500}, float dt = Frame) {
        // The list is rebuilt on each call, so fingers of an earlier frame do not linger. With
        // None the system still gets its update, which lets time pass without a touch.
        source.touches.clear();
        if (phase != TouchInfo::None) source.touches.push_back({0, phase, at});
        touch->OnUpdate(dt);
    }
    // A tap: down one frame, up the next.
    void Tap(glm::vec2 at = {500, 500}) {
        Frame0(TouchInfo::Began, at);
        Frame0(TouchInfo::Ended, at);
    }
    // The comparison adds 1 for a match and 0 otherwise.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : log) n += entry == name;
        return n;
    }

    ScriptedSource source;
    std::unique_ptr<Corvel::MasterSystem> host;
    Corvel::TouchSystem* touch = nullptr;
    std::vector<std::string> log;
    std::vector<float> pinches;
};

// The second begin comes four frames after the first, about 0.067 s. In that frame "double"
// follows "begin" and does not replace it, and a cancelled touch raises "cancel" without an "end".
TEST_F(TouchSystemTest, EachPhaseRaisesItsOwnEvent) {
    Frame0(TouchInfo::Began);
    Frame0(TouchInfo::Stationary);
    Frame0(TouchInfo::Moved, {510, 500});
    Frame0(TouchInfo::Ended, {510, 500});
    Frame0(TouchInfo::Began);
    Frame0(TouchInfo::Canceled);
    // The second begin comes within the double-tap window.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "stay", "move", "end", "begin", "double",
                                             "cancel"}));
}

TEST_F(TouchSystemTest, DoubleTapDependsOnTheGapBetweenBegins) {
    struct Case {
        // Measured from one begin to the next, not from the lift to the next begin.
        float gapSeconds;
        int taps;
        int doubles;
    };
    // The window closes somewhere between 0.25 s and 0.35 s. A double uses up both of its taps:
    // the third quick tap starts a new pair, so three taps give one double and four give two.
    for (const Case& c :
         {Case{0.25f, 2, 1}, Case{0.35f, 2, 0}, Case{0.1f, 3, 1}, Case{0.1f, 4, 2}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gapSeconds) + " taps " + std::to_string(c.taps));
        log.clear();
        Frame0(TouchInfo::None, {}, 1.0f);  // any earlier window is closed
        for (int i = 0; i < c.taps; ++i) {
            // For a gap of 0.25 s the loop below adds 14 empty frames. With the end frame that
            // puts the next begin 15 frames after this one. The half frame in its condition keeps
            // rounding in the running sum from adding or losing a frame.
            Tap();
            // The tap's own end frame counts toward the gap.
            for (float waited = Frame; waited + Frame / 2 < c.gapSeconds; waited += Frame)
                Frame0(TouchInfo::None);
        }
        // The plain begins are counted too, so a tap that completes a double must still be
        // reported as a begin.
        EXPECT_EQ(Count("begin"), c.taps);
        EXPECT_EQ(Count("double"), c.doubles);
    }
}

TEST_F(TouchSystemTest, AFingerHeldStillFiresOneLongTouch) {
    Frame0(TouchInfo::Began);
    for (int i = 0; i < 48; ++i) Frame0(TouchInfo::Stationary);  // 0.8 s
    EXPECT_EQ(Count("long"), 1);
    // Another full second of holding: the long touch must not repeat while the same finger stays
    // down.
    for (int i = 0; i < 60; ++i) Frame0(TouchInfo::Stationary);
    EXPECT_EQ(Count("long"), 1);
}

TEST_F(TouchSystemTest, MovesDecideWhetherTheLongTouchSurvives) {
    struct Case {
        float step;  // pixels moved in the first moving frame
        int longs;
        const char* why;
    };
    // The limit is tested from both sides and at the limit itself: 4 px is over 3, 2 px is under,
    // and 3 px must still leave the long touch able to fire.
    for (const Case& c : {Case{4.0f, 0, "a move over 3 px cancels for the rest of the touch"},
                          Case{2.0f, 1, "a small move still counts as holding"},
                          Case{3.0f, 1, "exactly 3 px neither cancels nor adds"}}) {
        SCOPED_TRACE(c.why);
        log.clear();
        Frame0(TouchInfo::Began, {500, 500});
        Frame0(TouchInfo::Moved, {500 + c.step, 500});
        // The finger rests at the place it moved to, so the step is the one movement of the touch.
        // These 60 frames are a full second, longer than the 0.8 s that suffice for a finger that
        // never moved.
        for (int i = 0; i < 60; ++i) Frame0(TouchInfo::Stationary, {500 + c.step, 500});
        Frame0(TouchInfo::Ended, {500 + c.step, 500});
        EXPECT_EQ(Count("long"), c.longs);
    }
}

TEST_F(TouchSystemTest, FramesWithoutTouchesRaiseNothingAndKeepThePreviousPosition) {
    Frame0(TouchInfo::Began, {321, 654});
    Frame0(TouchInfo::Ended, {321, 654});
    log.clear();
    for (int i = 0; i < 10; ++i) Frame0(TouchInfo::None);
    EXPECT_TRUE(log.empty());
    // The position of the last touch outlives its end and ten empty frames; z is 0 because the
    // touch has just x and y.
    EXPECT_EQ(touch->PrevTouchPos(), glm::vec3(321, 654, 0));
}

TEST_F(TouchSystemTest, ATouchThatBeganOnTheHudStaysInvisibleUntilItEnds) {
    Frame0(TouchInfo::Began, {50, 500});   // on the HUD
    // The finger is now outside the HUD's area, so what hides it is the answer given at its begin
    // and not its present position.
    Frame0(TouchInfo::Moved, {400, 500});  // slides off it
    Frame0(TouchInfo::Stationary, {400, 500});
    Frame0(TouchInfo::Ended, {400, 500});
    EXPECT_TRUE(log.empty());

    // A touch begun on the world stays visible when it slides over the HUD.
    Frame0(TouchInfo::Began, {400, 500});
    Frame0(TouchInfo::Moved, {50, 500});
    Frame0(TouchInfo::Ended, {50, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "move", "end"}));
    // Two touches began in seven frames. Asking again on a move would raise this count and could
    // also change a touch's visibility halfway through.
    EXPECT_EQ(source.uiQuestions, 2);  // asked only when a touch began
}

// Each finger keeps the HUD's answer of its own begin: a second finger on a button never
// hides the first one's touch (its lift must end a drag), nor shows one that began there.
TEST_F(TouchSystemTest, EachFingerKeepsTheHudsAnswerOfItsOwnBegin) {
    // The phases of both fingers in one frame. Their positions belong to the case and stay fixed,
    // so a Moved phase here carries no change of place.
    struct Frame2 {
        TouchInfo first, second;  // finger 0 and finger 1 (None: not down)
    };
    struct Case {
        const char* what;
        glm::vec2 first, second;  // where each finger is (x < 100: the HUD)
        std::vector<Frame2> frames;
        std::vector<std::string> events;
    };
    using T = TouchInfo;
    // The expected events follow the first finger alone. In the first case the second finger's
    // begin and end on the HUD leave no trace. In the last one the second finger is on the world,
    // yet it does not stand in for the hidden first one, so nothing is raised.
    const std::vector<Case> cases{
        {"the first on the world, the second taps the HUD",
         {500, 500},
         {50, 500},
         {{T::Began, T::None},
          {T::Stationary, T::Began},
          {T::Moved, T::Ended},
          {T::Ended, T::None}},
         {"begin", "stay", "move", "end"}},
        {"the first on the world, the second held on the HUD while the first lifts",
         {500, 500},
         {50, 500},
         {{T::Began, T::None}, {T::Stationary, T::Began}, {T::Ended, T::Stationary}},
         {"begin", "stay", "end"}},
        {"the first on the HUD, the second on the world",
         {50, 500},
         {500, 500},
         {{T::Began, T::None},
          {T::Stationary, T::Began},
          {T::Moved, T::Stationary},
          {T::Ended, T::Stationary}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        for (const Frame2& f : c.frames) {
            source.touches.clear();
            // Finger 0 is added first, so it holds the first place of the list whenever it is
            // down.
            if (f.first != T::None) source.touches.push_back({0, f.first, c.first});
            if (f.second != T::None) source.touches.push_back({1, f.second, c.second});
            touch->OnUpdate(Frame);
        }
        EXPECT_EQ(log, c.events);
        // Lifts any finger the case left down and lets a second pass. The next case's begin would
        // otherwise fall within the double-tap window and add a "double" to its log.
        Frame0(TouchInfo::None, {}, 1.0f);
    }
}

// When the first finger lifts, the second one moves up to the first place of the list; it
// keeps its own answer there, and a finger whose begin was never read is not seen.
TEST_F(TouchSystemTest, AFingerKeepsItsAnswerWhenItMovesUpTheList) {
    source.touches = {{0, TouchInfo::Began, {500, 500}}};
    touch->OnUpdate(Frame);
    source.touches = {{0, TouchInfo::Stationary, {500, 500}}, {1, TouchInfo::Began, {50, 500}}};
    touch->OnUpdate(Frame);
    source.touches = {{0, TouchInfo::Ended, {500, 500}}, {1, TouchInfo::Stationary, {50, 500}}};
    touch->OnUpdate(Frame);
    // The first finger's own begin, stay and end are dropped here, so whatever is logged from now
    // on comes from the finger that moved up.
    log.clear();
    // Finger 1 is now first in the list and at x = 400, off the HUD. Just the answer kept under
    // its id can still hide it.
    source.touches = {{1, TouchInfo::Moved, {400, 500}}};
    touch->OnUpdate(Frame);
    source.touches = {{1, TouchInfo::Ended, {400, 500}}};
    touch->OnUpdate(Frame);
    EXPECT_TRUE(log.empty()) << "the HUD's finger reached the world";

    // Three fingers down: the third one's begin is not read, so it stays unseen.
    source.touches = {{0, TouchInfo::Began, {500, 500}}};
    touch->OnUpdate(Frame);
    source.touches = {{0, TouchInfo::Stationary, {500, 500}},
                      {1, TouchInfo::Began, {600, 500}},
                      {2, TouchInfo::Began, {700, 500}}};
    touch->OnUpdate(Frame);
    source.touches = {{0, TouchInfo::Ended, {500, 500}},
                      {1, TouchInfo::Ended, {600, 500}},
                      {2, TouchInfo::Stationary, {700, 500}}};
    touch->OnUpdate(Frame);
    log.clear();
    // Finger 2 is alone and first in the list, over the world. Its end must not be raised, since
    // no begin was ever raised for it.
    source.touches = {{2, TouchInfo::Ended, {700, 500}}};
    touch->OnUpdate(Frame);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchSystemTest, WhenTheHudCannotBeAskedTheTouchCountsAsUncovered) {
    source.uiAvailable = false;
    // The message is written during the frame, so the capture has to start before it.
    testing::internal::CaptureStderr();
    // x = 50 lies in the HUD's area, so a working HUD would have hidden this touch.
    Frame0(TouchInfo::Began, {50, 500});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count("begin"), 1);
    EXPECT_NE(errors.find("UI hit test failed"), std::string::npos);
    EXPECT_NE(errors.find("not covered"), std::string::npos);
}

TEST_F(TouchSystemTest, PinchMeasuresTheChangeOfDistanceBetweenTwoFingers) {
    // Runs one frame with both fingers and returns the pinch of that frame: the present distance
    // less the one of the frame before.
    auto two = [&](TouchInfo p0, glm::vec2 a, TouchInfo p1, glm::vec2 b) {
        source.touches = {{0, p0, a}, {1, p1, b}};
        touch->OnUpdate(Frame);
        return touch->PinchDelta;
    };
    Frame0(TouchInfo::Began, {400, 500});
    EXPECT_EQ(touch->PinchDelta, 0.0f);
    // The fingers are 100 px apart, but the second has just come down and there is no earlier
    // distance to compare with, so the pinch is 0.
    EXPECT_EQ(two(TouchInfo::Stationary, {400, 500}, TouchInfo::Began, {500, 500}), 0.0f);
    // The distance grows from 100 to 160 px, which gives 60. In the next step the first finger
    // closes in to 140 px, which gives -20: spreading is positive.
    EXPECT_FLOAT_EQ(two(TouchInfo::Stationary, {400, 500}, TouchInfo::Moved, {560, 500}), 60.0f);
    EXPECT_FLOAT_EQ(two(TouchInfo::Moved, {420, 500}, TouchInfo::Moved, {560, 500}), -20.0f);
    Frame0(TouchInfo::Stationary, {420, 500});
    // With one finger left the value returns to 0 and the last -20 does not remain.
    EXPECT_EQ(touch->PinchDelta, 0.0f);
}

// The camera hears of every frame with a pinch, and of no other.
TEST_F(TouchSystemTest, APinchIsRaisedFromTwoFingersOrADevelopmentHostsKeysAndWheel) {
    auto two = [&](glm::vec2 a, TouchInfo p1, glm::vec2 b) {
        source.touches = {{0, TouchInfo::Stationary, a}, {1, p1, b}};
        touch->OnUpdate(Frame);
    };
    Frame0(TouchInfo::Began, {400, 500});
    two({400, 500}, TouchInfo::Began, {500, 500});
    two({400, 500}, TouchInfo::Stationary, {500, 500});
    two({400, 500}, TouchInfo::Moved, {560, 500});
    // Four frames, one raise: a single finger, the second finger's begin and an unchanged distance
    // of 100 px all raise nothing. The move to 160 px raises 60.
    EXPECT_EQ(pinches, std::vector<float>{60.0f});
    Frame0(TouchInfo::None, {}, 1.0f);

    // Two fingers of which one began on the HUD make no pinch.
    pinches.clear();
    Frame0(TouchInfo::Began, {50, 500});
    two({50, 500}, TouchInfo::Began, {500, 500});
    // The distance goes from 450 to 650 px, so the pinch would be 200 if the first finger counted.
    // Further down the roles are swapped: the second finger begins on the HUD and the distance
    // goes from 340 to 380 px.
    two({50, 500}, TouchInfo::Moved, {700, 500});
    Frame0(TouchInfo::None, {}, 1.0f);
    source.touches = {{0, TouchInfo::Began, {400, 500}}};
    touch->OnUpdate(Frame);
    two({400, 500}, TouchInfo::Began, {60, 500});
    two({400, 500}, TouchInfo::Moved, {20, 500});
    EXPECT_TRUE(pinches.empty());
    Frame0(TouchInfo::None, {}, 1.0f);

    // The list of touches is empty since the frame above, so what follows comes from the keys and
    // the wheel alone.
    source.mouse = true;
    struct Case {
        bool out, in;
        float wheel;
        std::vector<float> raised;
    };
    // A key gives 10 px a frame, positive for out and negative for in, and a wheel notch gives 40,
    // so 1.5 notches make 60. Key and wheel add up: 10 - 40 = -30. A sum of 0 raises no event at
    // all.
    for (const Case& c : {Case{true, false, 0.0f, {10.0f}}, Case{false, true, 0.0f, {-10.0f}},
                          Case{false, false, 1.5f, {60.0f}}, Case{true, false, -1.0f, {-30.0f}},
                          Case{false, false, 0.0f, {}}}) {
        pinches.clear();
        source.pinchOut = c.out;
        source.pinchIn = c.in;
        source.wheel = c.wheel;
        touch->OnUpdate(Frame);
        EXPECT_EQ(pinches, c.raised) << c.out << c.in << c.wheel;
    }
}

// The mouse stays at one position throughout, yet both held frames are logged as "move". The last
// frame, with all flags off, adds nothing after the "end".
TEST_F(TouchSystemTest, AHeldMouseReportsMovesNeverStationary) {
    source.mouse = true;
    source.mousePosition = {500, 500};
    source.down = true;
    touch->OnUpdate(Frame);
    source.down = false;
    source.held = true;
    touch->OnUpdate(Frame);
    touch->OnUpdate(Frame);
    source.held = false;
    source.up = true;
    touch->OnUpdate(Frame);
    source.up = false;
    touch->OnUpdate(Frame);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "move", "move", "end"}));
}

TEST_F(TouchSystemTest, ADisabledSystemRaisesNothing) {
    // The switch is an event on the host, not a call on the system, so this also checks that the
    // system listens to it.
    host->gameEvent->onEnableTounch.Raise(false);
    Tap();
    EXPECT_TRUE(log.empty());
    host->gameEvent->onEnableTounch.Raise(true);
    Tap();
    // Exactly one begin: the tap made while disabled is not kept and raised later.
    EXPECT_EQ(Count("begin"), 1);
}

}  // namespace
