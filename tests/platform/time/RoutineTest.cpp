// Routines on their own, without a scene: how steps map to Advance() calls, nesting,
// exceptions, and what destroying a suspended routine releases.
#include "platform/time/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Drives coroutines by hand: Advance resumes the innermost waiting routine and returns true while
// the outermost one has not ended. Small routines write to a counter or log passed by reference,
// and the tests compare it after each step to see when a parent carries on, where an exception
// comes out and what a dropped routine releases. Since destroying a frame can still write through
// such a reference, the counter or log is declared before the routine that uses it.
Routine Counting(int& counter, int steps) {
    for (int i = 0; i < steps; ++i) {
        ++counter;
        co_await NextFrame{};
    }
    ++counter;
}

TEST(Routine, EachNextFrameEndsOneStep) {
    int counter = 0;
    Routine r = Counting(counter, 2);
    EXPECT_EQ(counter, 0) << "nothing runs before the first Advance";
    EXPECT_TRUE(r.Advance());
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(r.Advance());
    EXPECT_EQ(counter, 2);
    EXPECT_FALSE(r.Advance()) << "the last step ends the routine";
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_FALSE(r.Advance()) << "a finished routine stays finished";
    EXPECT_EQ(counter, 3);
}

// The name is taken by value so that it is kept in the coroutine frame. The body starts only at
// the first Advance, when a temporary made from a literal in the call may be gone.
Routine Child(Log& log, std::string name, int frames) {
    log.push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log.push_back(name + " ends");
}

Routine Parent(Log& log) {
    log.push_back("parent begins");
    co_await Child(log, "child", 1);
    log.push_back("parent after child");
    co_await NextFrame{};
    log.push_back("parent ends");
}

// Runs one step and returns what it logged.
Log Step(Routine& r, Log& log, bool expectRunning) {
    // The routine keeps appending to this same log, so it is emptied first to leave just this
    // step's entries.
    log.clear();
    EXPECT_EQ(r.Advance(), expectRunning);
    return log;
}

TEST(Routine, ParentCarriesOnInTheStepItsChildEnds) {
    Log log;
    Routine r = Parent(log);
    EXPECT_EQ(Step(r, log, true), (Log{"parent begins", "child begins"}));
    EXPECT_EQ(Step(r, log, true), (Log{"child ends", "parent after child"}));
    EXPECT_EQ(Step(r, log, false), (Log{"parent ends"}));
}

TEST(Routine, ChildThatNeverWaitsRunsWithinTheParentsStep) {
    Log log;
    auto parent = [](Log& log) -> Routine {
        co_await Child(log, "a", 0);
        co_await Child(log, "b", 0);
        log.push_back("parent ends");
    };
    Routine r = parent(log);
    // Neither child reaches a NextFrame, so one Advance runs everything and already returns false.
    EXPECT_EQ(Step(r, log, false),
              (Log{"a begins", "a ends", "b begins", "b ends", "parent ends"}));
}

Routine Grandchild(Log& log) {
    log.push_back("grandchild 1");
    co_await NextFrame{};
    log.push_back("grandchild 2");
    co_await NextFrame{};
    log.push_back("grandchild 3");
}

Routine Middle(Log& log) {
    log.push_back("middle begins");
    co_await Grandchild(log);
    log.push_back("middle after grandchild");
    co_await NextFrame{};
    log.push_back("middle ends");
}

Routine Top(Log& log) {
    log.push_back("top begins");
    co_await Middle(log);
    log.push_back("top after middle");
    co_await Child(log, "second child", 1);
    log.push_back("top ends");
}

TEST(Routine, ThreeLevelsDeepResumeTheInnermostAndUnwindInOneStep) {
    Log log;
    Routine r = Top(log);
    EXPECT_EQ(Step(r, log, true), (Log{"top begins", "middle begins", "grandchild 1"}));
    EXPECT_EQ(Step(r, log, true), (Log{"grandchild 2"}));
    // The grandchild's end carries middle on in the same step, but middle then waits itself, so
    // top is not reached until the next one.
    EXPECT_EQ(Step(r, log, true), (Log{"grandchild 3", "middle after grandchild"}));
    EXPECT_EQ(Step(r, log, true), (Log{"middle ends", "top after middle", "second child begins"}));
    EXPECT_EQ(Step(r, log, false), (Log{"second child ends", "top ends"}));
}

TEST(Routine, AwaitingAnEmptyOrFinishedRoutineDoesNotWait) {
    Log log;
    auto parent = [](Log& log) -> Routine {
        co_await Routine{};
        // Run to its end by hand before the await, so awaiting it finds nothing left to wait for,
        // as with the empty routine above.
        Routine done = Child(log, "done", 0);
        done.Advance();
        co_await done;
        log.push_back("parent ends");
    };
    Routine r = parent(log);
    EXPECT_EQ(Step(r, log, false), (Log{"done begins", "done ends", "parent ends"}));
}

Routine Throwing(int framesBefore) {
    for (int i = 0; i < framesBefore; ++i) co_await NextFrame{};
    throw std::runtime_error("broken step");
}

TEST(Routine, ExceptionReachesTheCallerOfAdvanceAndEndsTheRoutine) {
    // With one frame before the throw, the first Advance only reaches the wait and the second one
    // throws.
    Routine r = Throwing(1);
    EXPECT_TRUE(r.Advance());
    EXPECT_THROW(r.Advance(), std::runtime_error);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_FALSE(r.Advance()) << "the error is reported once";
}

TEST(Routine, ExceptionFromANestedChildUnwindsThroughEveryLevel) {
    Log log;
    auto middle = [](Log& log) -> Routine {
        co_await Throwing(1);
        log.push_back("middle must not continue");
    };
    // Captures live in the lambda object, not in the coroutine frame, so both top and middle must
    // outlive the routine made from them.
    auto top = [&middle](Log& log) -> Routine {
        co_await middle(log);
        log.push_back("top must not continue");
    };
    Routine r = top(log);
    EXPECT_TRUE(r.Advance());
    // A plain try block rather than EXPECT_THROW, so that the message can be checked too.
    try {
        r.Advance();
        ADD_FAILURE() << "expected the child's exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "broken step");
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(r.IsRunning());
}

TEST(Routine, ParentMayCatchItsChildsException) {
    Log log;
    auto parent = [](Log& log) -> Routine {
        try {
            co_await Throwing(1);
        } catch (const std::runtime_error&) {
            log.push_back("caught");
        }
        // Waiting again after the catch shows that the parent is still an ordinary running
        // routine, with one more step to go.
        co_await NextFrame{};
        log.push_back("parent ends");
    };
    Routine r = parent(log);
    EXPECT_TRUE(r.Advance());
    EXPECT_EQ(Step(r, log, true), (Log{"caught"}));
    EXPECT_EQ(Step(r, log, false), (Log{"parent ends"}));
}

// Counts how many are alive, so a test sees whether frames were released.
struct Alive {
    // The parameter hides the field of the same name, so this-> is needed to reach the pointer.
    explicit Alive(int& count) : count(&count) { ++*this->count; }
    // A copy would not be counted when made but would still count down when destroyed.
    Alive(const Alive&) = delete;
    ~Alive() { --*count; }
    int* count;
};

// Each level's guard lives in its own frame. With depth 3 the first Advance builds three guards
// and stops in the innermost loop; the outer levels stay at their co_await, so only destroying the
// frames brings the count down.
Routine HoldingLevel(int& alive, int depth) {
    Alive guard(alive);
    if (depth > 1) co_await HoldingLevel(alive, depth - 1);
    while (alive > 0) co_await NextFrame{};  // the guard keeps it above 0: holds until destroyed
}

TEST(Routine, DestroyingASuspendedRoutineReleasesEveryLevel) {
    int alive = 0;
    {
        Routine r = HoldingLevel(alive, 3);
        EXPECT_TRUE(r.Advance());
        // Resumes only the innermost loop, so no guard is added and the count stays at 3.
        EXPECT_TRUE(r.Advance());
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 0);

    Routine r = HoldingLevel(alive, 3);
    r.Advance();
    r.Reset();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(r.IsValid());
    EXPECT_FALSE(r.Advance());
}

TEST(Routine, NeverStartedRoutineIsReleasedWithoutRunning) {
    int alive = 0;
    { Routine r = HoldingLevel(alive, 2); }
    // The body never ran, so no guard was built; destroying one anyway would take the count below
    // 0.
    EXPECT_EQ(alive, 0);
}

TEST(Routine, MovingHandsOverTheFrame) {
    int counter = 0;
    Routine a = Counting(counter, 3);
    a.Advance();
    Routine b = std::move(a);
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(a.Advance());
    // The loop position moved along with the frame: a made the first step, and b makes the second.
    EXPECT_TRUE(b.Advance());
    EXPECT_EQ(counter, 2);

    int otherCounter = 0;
    Routine c = Counting(otherCounter, 1);
    c = std::move(b);  // c's own frame is released here
    EXPECT_TRUE(c.Advance());
    // c now drives the routine that began as a, so the first counter goes from 2 to 3.
    EXPECT_EQ(counter, 3);
}

}  // namespace
