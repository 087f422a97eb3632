#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

TEST(Event, MemberDelegatesCompareByObjectAndMethod) {
    Listener a, b;
    EXPECT_TRUE((Delegate<int>(&a, &Listener::On) == Delegate<int>(&a, &Listener::On)));
    EXPECT_FALSE((Delegate<int>(&a, &Listener::On) == Delegate<int>(&b, &Listener::On)));
    EXPECT_FALSE((Delegate<int>(&a, &Listener::On) == Delegate<int>(&a, &Listener::Other)));
}

TEST(Event, AddTwiceCallsTwiceAndRemoveTakesOneCopy) {
    Listener a;
    Event<int> e;
    e += Delegate<int>(&a, &Listener::On);
    e += Delegate<int>(&a, &Listener::On);
    e.Invoke(1);
    e -= Delegate<int>(&a, &Listener::On);
    e.Invoke(2);
    e -= Delegate<int>(&a, &Listener::On);
    e -= Delegate<int>(&a, &Listener::On);  // none left: no effect
    e.Invoke(3);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(e.Empty());
}

TEST(Event, RemoveTakesTheLastEqualCopy) {
    std::vector<int> order;
    Event<> e;
    Delegate<> first([&] { order.push_back(1); });
    Delegate<> second([&] { order.push_back(2); });
    e += first;
    e += second;
    e += first;
    e -= first;
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, ChangesDuringDispatchApplyFromTheNextCall) {
    Event<> e;
    std::vector<int> order;
    Delegate<> late([&] { order.push_back(9); });
    Delegate<> second([&] { order.push_back(2); });
    Delegate<> first([&] {
        order.push_back(1);
        e -= second;
        e += late;
    });
    e += first;
    e += second;
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 9}));
}

TEST(Event, RemoveOwnerDropsEveryHandlerOfThatOwner) {
    Listener a, b;
    int owned = 0;
    Event<int> e;
    e += Delegate<int>(&a, &Listener::On);
    e += Delegate<int>(&b, &Listener::On);
    e += Delegate<int>::Owned(&a, [&](int) { ++owned; });
    e.RemoveOwner(&a);
    e.Invoke(5);
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, (std::vector<int>{5}));
    EXPECT_EQ(owned, 0);
}

}  // namespace
