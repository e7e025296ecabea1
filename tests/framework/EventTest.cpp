/*
 * Subscribes handlers to a Corvel::Event, raises it with small payloads and compares what ran with
 * the exact expected sequence. Most cases share one log per test: every listener or lambda appends
 * a "name:value" string to it, so a single vector shows the order across all subscribers. The
 * later cases change the event while a raise is running, by subscribing, unsubscribing, raising
 * again, destroying the event or throwing. Where a test has several phases it clears the log in
 * between, so the next comparison covers just the raises since then.
 */
#include "framework/Event.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Writes through a pointer to the test's log, so the log has to outlive the listener. Tests
// subscribe it by address, and that address is also what Unsubscribe matches, so a listener must
// stay in place while it is subscribed.
struct Listener {
    Listener(Log& log, std::string name) : log(&log), name(std::move(name)) {}
    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    // The added "c" tells the two handlers of one object apart: with 7, listener "a" logs "ac:7"
    // here and "a:7" in OnValue.
    void OnValueConst(int value) const { log->push_back(name + "c:" + std::to_string(value)); }
    Log* log;
    std::string name;
};

TEST(EventTest, RaiseCallsSubscribersInOrderWithThePayload) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Corvel::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    // A second handler of an object already subscribed is a separate entry at the end of the
    // order, not next to that object's first one.
    event.Subscribe(&a, &Listener::OnValueConst);
    event.Raise(7);
    EXPECT_EQ(log, (Log{"a:7", "b:7", "ac:7"}));
}

TEST(EventTest, RaiseWithoutSubscribersDoesNothing) {
    Corvel::Event<int> event;
    event.Raise(1);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, SubscribingTwiceRunsTwiceAndUnsubscribeRemovesTheMostRecent) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Corvel::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a:1", "b:1", "a:1"}));

    log.clear();
    // Two equal entries stand around b. Removing the first of them would log "b:2", "a:2" in the
    // next raise, so the order checked below shows which one went.
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(log, (Log{"a:2", "b:2"}));  // the later "a" went, the first stays first
}

TEST(EventTest, AHandlerBoundAtCompileTimeIsTheSameSubscriber) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Corvel::Event<int> event;
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe(&b, &Listener::OnValue);
    // Both subscribing forms feed one common order, so mixing them must not group the handlers by
    // form.
    event.Subscribe<&Listener::OnValueConst>(&b);
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a:1", "b:1", "bc:1"}));

    log.clear();
    event.Unsubscribe(&a, &Listener::OnValue);  // either form removes the other
    event.Unsubscribe<&Listener::OnValue>(&b);
    event.Raise(2);
    // OnValueConst of b survives because the handler is part of the match, not just the object.
    EXPECT_EQ(log, (Log{"bc:2"}));
}

TEST(EventTest, UnsubscribeMatchesObjectAndHandler) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Corvel::Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&b, &Listener::OnValue);       // other object
    event.Unsubscribe(&a, &Listener::OnValueConst);  // other handler
    event.Unsubscribe(&a);                           // no callable under that key
    event.Raise(3);
    EXPECT_EQ(log, (Log{"a:3"}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Log log;
    Listener late(log, "late"), removed(log, "removed");
    Corvel::Event<int> event;
    int owner = 0;
    // The address of owner serves purely as the key under which the lambda can be removed later;
    // its value is never read.
    event.Subscribe(&owner, [&](int v) {
        log.push_back("first:" + std::to_string(v));
        event.Subscribe(&late, &Listener::OnValue);
        // At this moment removed has not had its turn in the running raise, yet "removed:1" is
        // still expected: a raise works from the subscribers present when it began.
        event.Unsubscribe(&removed, &Listener::OnValue);
    });
    event.Subscribe(&removed, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (Log{"first:1", "removed:1"}));

    log.clear();
    // If the lambda stayed, the second raise would log "first:2" as well and subscribe late once
    // more.
    event.Unsubscribe(&owner);
    event.Raise(2);
    EXPECT_EQ(log, (Log{"late:2"}));
}

// A tutorial step that stops listening once it has seen what it waited for.
struct OneShot {
    // Must be set before the first raise, as the handler dereferences it without a check.
    Corvel::Event<int>* event;
    int calls = 0;
    void OnValue(int) {
        ++calls;
        // Removes the very entry whose handler is running, so the raise has to carry on to the
        // next subscriber after its own list changed.
        event->Unsubscribe(this, &OneShot::OnValue);
    }
};

TEST(EventTest, AHandlerThatUnsubscribesItselfLetsTheRaiseFinish) {
    Log log;
    Corvel::Event<int> event;
    Listener before(log, "before"), after(log, "after");
    OneShot shot{&event};
    event.Subscribe(&before, &Listener::OnValue);
    event.Subscribe(&shot, &OneShot::OnValue);
    event.Subscribe(&after, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(shot.calls, 1);
    EXPECT_EQ(log, (Log{"before:1", "after:1", "before:2", "after:2"}));
}

TEST(EventTest, NestedRaisesRunToCompletionBeforeTheOuterMovesOn) {
    Log log;
    Corvel::Event<int> event;
    Listener tail(log, "tail");
    int owner = 0;
    event.Subscribe(&owner, [&](int depth) {
        log.push_back("head:" + std::to_string(depth));
        // Stops the recursion: the nested raise arrives with depth 1 and only logs.
        if (depth == 0) {
            // Seen by the nested raise, which begins after it, not by the outer one.
            event.Subscribe(&tail, &Listener::OnValueConst);
            event.Raise(1);
        }
    });
    event.Subscribe(&tail, &Listener::OnValue);
    event.Raise(0);
    // The outer raise began with head and tail, the nested one with head, tail and the new const
    // handler. The nested three entries therefore come before "tail:0", and no "tailc:0" follows.
    EXPECT_EQ(log, (Log{"head:0", "head:1", "tail:1", "tailc:1", "tail:0"}));
}

TEST(EventTest, CallablesUnderAnOwnerKey) {
    Log log;
    Corvel::Event<int> event;
    int ownerA = 0, ownerB = 0;
    Listener member(log, "m");
    event.Subscribe(&ownerA, [&](int v) { log.push_back("a1:" + std::to_string(v)); });
    event.Subscribe(&ownerB, [&](int v) { log.push_back("b:" + std::to_string(v)); });
    event.Subscribe(&ownerA, [&](int v) { log.push_back("a2:" + std::to_string(v)); });
    event.Subscribe(&member, &Listener::OnValue);
    event.Subscribe(&member, [&](int v) { log.push_back("mc:" + std::to_string(v)); });

    event.Unsubscribe(&ownerA);  // the most recent callable of ownerA
    // Takes both entries of member, the member function and the lambda, whereas the key-only
    // Unsubscribe above removes a single callable.
    event.UnsubscribeAll(&member);
    event.Raise(5);
    EXPECT_EQ(log, (Log{"a1:5", "b:5"}));
}

TEST(EventTest, LargeCallablesLiveUntilNoRaiseNeedsThem) {
    Corvel::Event<int> event;
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    int owner = 0, remover = 0;
    std::string padding(64, 'x');  // too big to live inside a slot
    int calls = 0;
    event.Subscribe(&remover, [&](int) { event.Unsubscribe(&owner); });
    event.Subscribe(&owner, [alive, padding, &calls](int) { calls += *alive + 1; });
    // From here the copy captured by the subscribed lambda is the last owner, so watch expires
    // exactly when that callable is destroyed.
    alive.reset();
    event.Raise(0);  // removed by the first handler, still called by this raise
    // The lambda adds *alive + 1, which is 0 + 1, so it must have run once with its captures still
    // intact.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
    event.Raise(0);
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, AnEventDestroyedByItsOwnHandlerFinishesTheRaise) {
    Log log;
    auto event = std::make_unique<Corvel::Event<int>>();
    Listener after(log, "after");
    int owner = 0;
    event->Subscribe(&owner, [&](int) { event.reset(); });
    event->Subscribe(&after, &Listener::OnValue);
    // Taken beforehand because the first handler empties the unique_ptr while Raise is running.
    // The pointer must not be used once Raise has returned.
    auto* raw = event.get();
    raw->Raise(4);
    EXPECT_EQ(log, (Log{"after:4"}));
}

TEST(EventTest, AThrowingHandlerLeavesTheEventUsable) {
    Log log;
    Corvel::Event<int> event;
    int owner = 0;
    Listener late(log, "late");
    event.Subscribe(&owner, [](int v) {
        // Throws for 1 only, so the same handler stays subscribed and lets the later raise with 2
        // pass.
        if (v == 1) throw std::runtime_error("boom");
    });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    event.Subscribe(&late, &Listener::OnValue);  // changed in place: no raise holds the list
    event.Raise(2);
    EXPECT_EQ(log, (Log{"late:2"}));
}

struct Hit {
    float distance;
    int id;
};
struct HitListener {
    float seen = 0.0f;
    void ByValue(Hit hit) { seen += hit.distance; }
    void ByReference(const Hit& hit) { seen += hit.distance * 10.0f; }
};

TEST(EventTest, HandlersMayTakeAReferencePayloadByValueOrByReference) {
    Corvel::Event<const Hit&> event;
    HitListener listener;
    event.Subscribe(&listener, &HitListener::ByValue);
    event.Subscribe(&listener, &HitListener::ByReference);
    // The temporary lives until the end of this full expression, which covers both handlers taking
    // the reference.
    event.Raise(Hit{1.5f, 3});
    // ByValue adds 1.5 and ByReference adds 15, so a missing or repeated call gives a different
    // sum.
    EXPECT_FLOAT_EQ(listener.seen, 16.5f);
}

}  // namespace
