/*
 * Checks delegate equality and the event's list rules: duplicates, removal order, changes made
 * while handlers run, and handlers whose object is destroyed. Handlers append to vectors or bump
 * counters, so the expectations show which ones ran and in what order. Most tests use plain
 * structs or lambdas, which have no life cell; the last needs a Runtime and a real component so
 * that a delegate can tell its target is gone.
 */
#include "platform/core/Event.h"

#include "platform/core/Runtime.h"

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
    // Two copies record 1 twice, the remaining copy records 2 once, and 3 finds no handler.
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
    // The list is first, second, first here; removing the earliest copy would leave the order 2,
    // 1.
    e -= first;
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, ChangesDuringDispatchApplyFromTheNextCall) {
    Event<> e;
    std::vector<int> order;
    // The lambda in first captures late and second by reference, so both are declared before it.
    // Removal also needs the stored delegate, since a new one made from the same lambda would get
    // another id and not compare equal.
    Delegate<> late([&] { order.push_back(9); });
    Delegate<> second([&] { order.push_back(2); });
    Delegate<> first([&] {
        order.push_back(1);
        // The running call holds a snapshot of the list, so this removal edits a fresh copy:
        // second still runs this time, and late waits for the next call.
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
    // The member delegate reports its target as owner and the lambda reports the owner it was
    // given, so one call drops both.
    e.RemoveOwner(&a);
    e.Invoke(5);
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, (std::vector<int>{5}));
    EXPECT_EQ(owned, 0);
}

// A component that subscribes in Awake and never unsubscribes.
Event<int> g_staticEvent;

struct Subscriber : Component {
    Event<int>* event = nullptr;
    bool owned = false;
    // The counter lives outside the component so that it can be read after the component is
    // destroyed.
    int* calls = nullptr;
    void On(int) { ++*calls; }
    void Awake() override {
        if (owned)
            *event += Delegate<int>::Owned(this, [this](int) { ++*calls; });
        else
            *event += Delegate<int>(this, &Subscriber::On);
    }
};

TEST(Event, HandlersOfADestroyedObjectAreSkippedAndDropped) {
    struct Case {
        const char* name;
        bool owned;
        bool staticEvent;
    };
    for (const Case& c : {Case{"member, static", false, true}, Case{"owned, static", true, true},
                          Case{"member, instance", false, false}, Case{"owned, instance", true, false}}) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        Event<int> instanceEvent;
        Event<int>& e = c.staticEvent ? g_staticEvent : instanceEvent;
        int calls = 0, other = 0;
        // This lambda is bound to no object, so it stays live and shows that dropping the stale
        // handler leaves its neighbours alone.
        e += Delegate<int>([&](int) { ++other; });
        GameObject* go = GameObject::Create("sub");
        go->SetActive(false);  // Awake runs on the first activation, after the fields are set
        auto* sub = go->AddComponent<Subscriber>();
        sub->event = &e;
        sub->owned = c.owned;
        sub->calls = &calls;
        go->SetActive(true);
        e.Invoke(1);
        EXPECT_EQ(calls, 1);
        Object::DestroyImmediate(go);
        rt.Step(1.f / 60);  // the object's memory is freed at the frame end
        e.Invoke(2);        // a use-after-free before handlers held the life cell
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(other, 2);
        EXPECT_EQ(e.Count(), 1u);
        // The static event outlives this pass while its remaining lambda refers to the local
        // counter, so it must be emptied before the next case.
        g_staticEvent.Clear();
    }
}

}  // namespace
