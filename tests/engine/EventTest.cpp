/*
 * Pins down what Engine::Event does when handlers leave by id, through their holder or in the
 * middle of an Invoke, and how Engine::Lifetime disarms a callback. Handlers append to a list or
 * add to a counter, so the expectations show who ran and in what order.
 */
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(Event, CallsInOrderAndHonoursRemovalDuringInvoke) {
    Engine::Event<int> e;
    std::vector<std::string> calls;
    int second = 0;
    // `second` is captured by reference because its id is known only once the Subscribe below
    // returns. The first Invoke removes b before its turn, so "b1" never appears; the next one
    // unsubscribes the same id again, which must change nothing.
    e += [&](int v) {
        calls.push_back("a" + std::to_string(v));
        e.Unsubscribe(second);
    };
    second = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e += [&](int v) { calls.push_back("c" + std::to_string(v)); };
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
}

TEST(Event, ASubscriptionEndsWithItsHolderAndMayOutliveTheEvent) {
    std::vector<std::string> calls;
    auto event = std::make_unique<Engine::Event<int>>();
    {
        Engine::Subscription first = event->Listen([&](int v) { calls.push_back("first" + std::to_string(v)); });
        Engine::Subscription moved;
        {
            auto second = event->Listen([&](int v) { calls.push_back("second" + std::to_string(v)); });
            // The moved-from `second` leaves scope right after this; if it still ended the
            // subscription, "second1" would be missing.
            moved = std::move(second); // still one subscription, now held by `moved`
        }
        event->Invoke(1);
        moved.Reset();
        EXPECT_FALSE(moved);
        event->Invoke(2);
    }
    event->Invoke(3); // both holders are gone
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "first2"}));
    EXPECT_TRUE(event->Empty());

    auto late = event->Listen([&](int) { calls.push_back("late"); });
    event.reset();
    late.Reset(); // the event went first: nothing left to leave
}

TEST(Event, AHandlerThatEndsAnotherSubscriptionStopsItInTheSameInvoke) {
    Engine::Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which has to refer to it before it holds anything.
    Engine::Subscription second;
    auto first = e.Listen([&] {
        calls.push_back("first");
        second.Reset();
    });
    second = e.Listen([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(Lifetime, AGuardedCallbackDoesNothingOnceItsOwnerHasGone) {
    int calls = 0;
    std::function<void(int)> callback;
    std::weak_ptr<const char> watched;
    {
        Engine::Lifetime lifetime;
        callback = lifetime.Guard([&](int n) { calls += n; });
        watched = lifetime.Watch();
        callback(2);
        EXPECT_FALSE(watched.expired());
    }
    // The lifetime ended with the block above, so the total must stay at 2 and not become 7.
    callback(5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(watched.expired());
}
