#include "engine/core/Event.h"

#include <gtest/gtest.h>

TEST(Event, CallsInOrderAndHonoursRemovalDuringInvoke) {
    Engine::Event<int> e;
    std::vector<std::string> calls;
    int second = 0;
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
