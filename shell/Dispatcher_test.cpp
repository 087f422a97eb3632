/*
 * Checks which kind of event each number has, what a bad send raises, and how subscribers are
 * called, removed and affected by exceptions. The event objects are static and outlive each test,
 * so a test that subscribes must remove its delegates before its local subscriber goes out of
 * scope; a leftover would be called by a later send with a dead target.
 */
#include "shell/Dispatcher.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Subscriber {
    int noArg = 0;
    // Holds copies of the arguments, so a received array pointer still shares ownership when the
    // test inspects it after the send.
    std::vector<std::any> got;
    void OnPlay() { ++noArg; }
    void OnArg(const std::any& a) { got.push_back(a); }
};

// Returns the number carried by the exception, or -1 when nothing was thrown; the callers expect 3
// or more, so -1 cannot pass by accident. Other exception types escape and fail the test.
int SendError(auto&& send) {
    try {
        send();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "e");
        return e.ActualValue();
    }
    return -1;
}

TEST(Dispatcher, EveryValueHasExactlyOneKindExceptTheReservedOnes) {
    const std::vector<int> reserved{3, 5, 6, 15, 16, 31, 39, 41, 45, 46};
    const std::vector<int> noArg{7, 8, 9, 12, 13, 24, 25, 28, 29, 30, 35, 36, 37, 38, 40, 44};
    // Goes one step past each end of the valid range 0 to 49, so both bounds are tested.
    for (int v = -1; v <= 50; ++v) {
        SCOPED_TRACE(v);
        auto e = static_cast<HEvent>(v);
        bool isReserved = v < 0 || v >= 50 || std::count(reserved.begin(), reserved.end(), v);
        bool isNoArg = std::count(noArg.begin(), noArg.end(), v) > 0;
        EXPECT_EQ(Dispatcher::NoArgEvent(e) != nullptr, !isReserved && isNoArg);
        // With 10 reserved and 16 no-argument values, the remaining 24 must have a one-argument
        // event.
        EXPECT_EQ(Dispatcher::OneArgEvent(e) != nullptr, !isReserved && !isNoArg);
    }
}

TEST(Dispatcher, WrongKindReservedAndOutOfRangeSendsRaiseNamingE) {
    // The subscriber is attached to the events behind 17 and 24 first, so a delivery despite the
    // exception would show in its counters.
    Subscriber s;
    Dispatcher::OnPauseMenu += Dispatcher::OneArgHandler(&s, &Subscriber::OnArg);
    Dispatcher::OnItemEquiped += Dispatcher::NoArgHandler(&s, &Subscriber::OnPlay);
    EXPECT_EQ(SendError([] { Dispatcher::Send(HEvent::UI_PAUSE_MENU); }), 17);
    EXPECT_EQ(SendError([] { Dispatcher::Send(HEvent::ON_ITEM_EQUIPED, std::any(true)); }), 24);
    EXPECT_EQ(SendError([] { Dispatcher::Send(HEvent::RESERVED_41); }), 41);
    EXPECT_EQ(SendError([] { Dispatcher::Send(HEvent::RESERVED_3, std::any(1)); }), 3);
    EXPECT_EQ(SendError([] { Dispatcher::Send(static_cast<HEvent>(50)); }), 50);
    EXPECT_EQ(s.noArg, 0);
    EXPECT_TRUE(s.got.empty());
    Dispatcher::OnPauseMenu -= Dispatcher::OneArgHandler(&s, &Subscriber::OnArg);
    Dispatcher::OnItemEquiped -= Dispatcher::NoArgHandler(&s, &Subscriber::OnPlay);
}

TEST(Dispatcher, SendWithoutSubscribersDoesNothing) { EXPECT_NO_THROW(Dispatcher::Send(HEvent::ON_PLAY)); }

TEST(Dispatcher, ArrayArrivesAsTheVeryArrayObject) {
    Subscriber s;
    Dispatcher::OnPlayAnimationBuilding += Dispatcher::OneArgHandler(&s, &Subscriber::OnArg);
    auto args = std::make_shared<ObjectArray>(ObjectArray{std::string("Mill"), true});
    Dispatcher::Send(HEvent::ON_PLAY_ANIMATION_BUILDING, args);
    ASSERT_EQ(s.got.size(), 1u);
    const ObjectArray* got = Dispatcher::AsArray(s.got[0]);
    // Comparing addresses proves that the array was shared and not copied on its way through the
    // any.
    EXPECT_EQ(got, args.get());
    EXPECT_EQ(std::any_cast<std::string>((*got)[0]), "Mill");
    Dispatcher::OnPlayAnimationBuilding -= Dispatcher::OneArgHandler(&s, &Subscriber::OnArg);
}

// Delegates built separately from the same object and method count as equal, and each removal
// takes out one entry. Two adds and one removal leave one call, so noArg is 1; after the second
// removal it stays 1.
TEST(Dispatcher, SubscribeTwiceUnsubscribeOnceStillCalledOncePerSend) {
    Subscriber s;
    Dispatcher::OnPlay += Dispatcher::NoArgHandler(&s, &Subscriber::OnPlay);
    Dispatcher::OnPlay += Dispatcher::NoArgHandler(&s, &Subscriber::OnPlay);
    Dispatcher::OnPlay -= Dispatcher::NoArgHandler(&s, &Subscriber::OnPlay);
    Dispatcher::Send(HEvent::ON_PLAY);
    EXPECT_EQ(s.noArg, 1);
    Dispatcher::OnPlay -= Dispatcher::NoArgHandler(&s, &Subscriber::OnPlay);
    Dispatcher::Send(HEvent::ON_PLAY);
    EXPECT_EQ(s.noArg, 1);
}

TEST(Dispatcher, AFailingSubscriberStopsTheSendAndReachesTheSender) {
    int after = 0;
    Dispatcher::OneArgHandler thrower([](const std::any&) { throw std::runtime_error("boom"); });
    Dispatcher::OneArgHandler later([&](const std::any&) { ++after; });
    // The throwing delegate is added first: subscribers run in order, so the later one must not be
    // reached.
    Dispatcher::OnUpgradeBuilding += thrower;
    Dispatcher::OnUpgradeBuilding += later;
    EXPECT_THROW(Dispatcher::Send(HEvent::ON_UPGRADE_BUILDING, std::any(std::string("Mill"))), std::runtime_error);
    EXPECT_EQ(after, 0);
    Dispatcher::OnUpgradeBuilding -= thrower;
    Dispatcher::OnUpgradeBuilding -= later;
}

// A reserved send stays an exception for its caller; the frame loop contains it.
struct ReservedSender : Engine::Component {
    int updates = 0;
    void Update() override {
        // Counted before the send, because the exception leaves Update at the next statement.
        ++updates;
        Dispatcher::Send(HEvent::RESERVED_41);
    }
};

TEST(Dispatcher, AWrongSendFromAnUpdateIsContainedByTheFrameLoop) {
    Engine::Runtime rt;
    auto* sender = Engine::GameObject::Create("Sender")->AddComponent<ReservedSender>();
    Engine::LogCapture log;
    rt.Step(1.f / 60);
    rt.Step(1.f / 60);
    // Two steps give two updates, so the exception in the first frame does not stop the component
    // from running in the next.
    EXPECT_EQ(sender->updates, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "ArgumentOutOfRangeException: Specified argument was out of the range of valid values. "
                        "(Parameter 'e') Actual value was 41. (in ReservedSender.Update of 'Sender')"),
              2);
}

}  // namespace
