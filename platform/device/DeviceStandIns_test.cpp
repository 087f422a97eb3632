#include "platform/core/DeviceClock.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/InAppReview.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/MediationService.h"
#include "platform/device/WebRequest.h"
#include "platform/storage/DataPath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Engine;

namespace {

class StandInFixture : public ::testing::Test {
protected:
    // The path is set before the reset, so settings read later come from this test's folder.
    StandInFixture() {
        DataPath::Set(dir_.Path());
        DeviceServices::ResetAll();
    }
    // The runtime stops first, while the folder and services still exist. The members are
    // destroyed only after this body, so the data path is cleared before the folder goes.
    ~StandInFixture() override {
        rt.Shutdown();
        DeviceServices::ResetAll();
        DataPath::Set({});
    }
    // Advances in whole steps, rounded to the nearest count. As a float, 0.1 is slightly too
    // large, so 0.5 s comes to just under 5 steps; without the added half it would be cut to 4.
    void Seconds(double s, float dt = 0.1f) {
        for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) rt.Step(dt);
    }
    // Declared before the runtime, so it is built first and destroyed last.
    Testing::TempFolder dir_{"standins"};
    Runtime rt;
};

// Flattens listener callbacks into one list of strings, so a test can compare order and content
// together. The listener holds a pointer to this object, so the log must stay in place while its
// ad can still call back.
struct AdLog {
    std::vector<std::string> events;
    MediationService::AdListener Listener() {
        MediationService::AdListener l;
        l.onLoaded = [this](const MediationAdInfo&) { events.push_back("loaded"); };
        l.onLoadFailed = [this](const MediationError& e) { events.push_back("failed " + std::to_string(e.code)); };
        l.onDisplayed = [this](const MediationAdInfo&) { events.push_back("displayed"); };
        l.onDisplayFailed = [this](const MediationAdInfo&, const MediationError& e) {
            events.push_back("displayFailed " + e.message);
        };
        l.onRewarded = [this](const MediationAdInfo&) { events.push_back("rewarded"); };
        l.onClosed = [this](const MediationAdInfo&) { events.push_back("closed"); };
        return l;
    }
};

// Follows one rewarded ad from load to close, then a second load that finds the script used up.
TEST_F(StandInFixture, MediationFillsShowsForItsTimeAndReportsImpressions) {
    DeviceSettings::SetText(R"({"rewarded":{"loadDelay":1,"showSeconds":2,"fills":1,"loadErrorCode":627}})");
    int impressions = 0;
    Delegate<const AdImpressionData&> count = [&](const AdImpressionData& d) {
        ++impressions;
        EXPECT_EQ(d.adFormat, "rewarded");
    };
    // The impression event is static and shared by all ads, unlike the per-ad listener.
    MediationService::e_onImpressionData += count;
    AdLog log;
    MediationService::Ad ad(MediationService::Format::Rewarded, "unit", log.Listener());
    ad.Load();
    // Half of the one-second load delay; the next steps bring the total to 1.1 s and past it.
    Seconds(0.5);
    EXPECT_FALSE(ad.IsReady());
    Seconds(0.6);
    ASSERT_TRUE(ad.IsReady());
    ad.Show();
    // Readiness is dropped inside Show itself, before any step has run the queued callbacks.
    EXPECT_FALSE(ad.IsReady());
    // Short of the scripted 2 s, so the ad has been displayed but not closed. The next 0.6 s make
    // 2.1 s in all and end it, with the reward ahead of the close.
    Seconds(1.5);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "displayed"}));
    Seconds(0.6);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "displayed", "rewarded", "closed"}));
    EXPECT_EQ(impressions, 1);
    ad.Load();  // only one fill was scripted
    // One fill has been counted and the limit is 1, so 1 < 1 fails and the scripted error code
    // comes back.
    Seconds(1.1);
    EXPECT_EQ(log.events.back(), "failed 627");
    ad.Show();  // not ready
    // The refusal is queued with no delay, so a single step delivers it.
    Seconds(0.1);
    EXPECT_EQ(log.events.back(), "displayFailed Ad not ready");
}

TEST_F(StandInFixture, MediationScriptedFailures) {
    DeviceSettings::SetText(
        R"({"mediation":{"initFailures":1,"initError":"boom"},"interstitial":{"loadDelay":0,"displayError":"no view"},
            "rewarded":{"loadDelay":0,"showSeconds":1,"closeEarly":true}})");
    std::vector<std::string> init;
    // Attempts count from 0: with one scripted failure, attempt 0 fails and attempt 1 succeeds.
    for (int i = 0; i < 2; ++i)
        MediationService::Initialize(
            "key", [&] { init.push_back("ok"); }, [&](const MediationError& e) { init.push_back(e.message); });
    DeviceCallQueue::RunAll();
    EXPECT_EQ(init, (std::vector<std::string>{"boom", "ok"}));

    AdLog inter, rewarded;
    MediationService::Ad i(MediationService::Format::Interstitial, "i", inter.Listener());
    MediationService::Ad r(MediationService::Format::Rewarded, "r", rewarded.Listener());
    i.Load();
    r.Load();
    Seconds(0.1);
    i.Show();
    r.Show();
    // Longer than the rewarded ad's one second. Closing early takes away the reward but not the
    // close, while an interstitial refused at display never gets a close at all.
    Seconds(1.2);
    EXPECT_EQ(inter.events, (std::vector<std::string>{"loaded", "displayFailed no view"}));
    EXPECT_EQ(rewarded.events, (std::vector<std::string>{"loaded", "displayed", "closed"}));
    // The key never reaches the record.
    for (const auto& call : MediationService::Calls()) EXPECT_EQ(call.find("key"), std::string::npos) << call;
}

TEST_F(StandInFixture, NotificationScheduleReplacesByIdAndIsWrittenToTheDataPath) {
    LocalNotifications::CreateChannel("com.app", "Name", "Desc");
    // Left empty until the answer comes, so a missing answer differs from a refusal.
    std::optional<bool> granted;
    LocalNotifications::RequestPermission([&](bool g) { granted = g; });
    DeviceCallQueue::RunAll();
    EXPECT_EQ(granted, true);
    const int64_t at = FromDateParts(2026, 12, 28, 19, 0, 0);
    LocalNotifications::Schedule({7, "Old", "x", 0, at});
    // Same id as the line before, so it takes that entry's place. The id of 0 that follows becomes
    // 7 + 1 = 8.
    LocalNotifications::Schedule({7, "New", "Line\nTwo", 2, at});
    EXPECT_EQ(LocalNotifications::Schedule({0, "Auto", "", 0, at}), 8);
    // Reads the file back instead of the list in memory, so the writing is tested too.
    std::ifstream in(dir_.Path() / "notifications.json");
    const auto doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["channel"]["id"], "com.app");
    ASSERT_EQ(doc["notifications"].size(), 2u);
    // The replacement was appended before id 8 was added, so it comes first.
    EXPECT_EQ(doc["notifications"][0]["title"], "New");
    EXPECT_EQ(doc["notifications"][0]["body"], "Line\nTwo");
    EXPECT_EQ(doc["notifications"][0]["badge"], 2);
    EXPECT_EQ(doc["notifications"][0]["time"], "2026-12-28T19:00:00");
    LocalNotifications::CancelAll();
    LocalNotifications::ClearBadge();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // A new stream is needed, since the first one has been read to its end.
    std::ifstream again(dir_.Path() / "notifications.json");
    EXPECT_TRUE(nlohmann::json::parse(again)["notifications"].empty());
}

TEST_F(StandInFixture, ReviewAndOpenUrlAreRecordedAndScripted) {
    DeviceSettings::SetText(R"({"review":{"launchError":3}})");
    std::optional<int> launchError;
    // The launch is posted from inside the request's answer, which is why the queue is run twice
    // below.
    InAppReview::RequestReviewFlow([&](std::optional<InAppReview::ReviewInfo> info, std::optional<int> error) {
        ASSERT_TRUE(info && !error);
        InAppReview::LaunchReviewFlow(*info, [&](std::optional<int> e) { launchError = e; });
    });
    DeviceCallQueue::RunAll();
    DeviceCallQueue::RunAll();
    EXPECT_EQ(launchError, 3);
    // The space and semicolon must stay within one argument. The settings here do not turn
    // launching on, so the vector is recorded and no process starts.
    DeviceUrl::Open("https://example.com/a b;rm -rf x");
    ASSERT_EQ(DeviceUrl::Calls().size(), 1u);
    EXPECT_EQ(DeviceUrl::Calls()[0], (std::vector<std::string>{"xdg-open", "https://example.com/a b;rm -rf x"}));
}

// A one-shot server on loopback that answers with `reply` (nothing: stays silent).
class LoopbackServer {
public:
    // Binds to port 0 so that the system picks a free port, then reads the choice back with
    // getsockname. Listening begins before the thread starts, so a client can connect as soon as
    // the constructor returns.
    explicit LoopbackServer(std::string reply) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 1);
        // The reply is captured by copy because the thread outlives the constructor's parameter.
        thread_ = std::thread([this, reply] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[1024];
            ::recv(client, buffer, sizeof buffer, 0);
            // An empty reply holds the connection open for 600 ms, twice the 0.3 s time-out used
            // by the test.
            if (!reply.empty())
                ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            ::close(client);
        });
    }
    // Joining waits until a client has been accepted and answered, so each server needs one
    // request. The listening socket is closed afterwards because the thread still uses it.
    ~LoopbackServer() {
        thread_.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/generate"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Polls for about 5 s at most (500 waits of 10 ms), then returns whatever result the request has,
// finished or not.
WebRequest::Result Wait(WebRequest& request) {
    for (int i = 0; i < 500 && !request.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return request.GetResult();
}

TEST(WebRequestTest, HeadOnLoopback) {
    struct Case {
        const char* reply;
        WebRequest::Result result;
        int status;
    };
    // A well-formed status line gives its number even when the result is an error; a malformed or
    // absent one leaves 0.
    for (const Case& c : {Case{"HTTP/1.1 204 No Content\r\n\r\n", WebRequest::Result::Success, 204},
                          Case{"HTTP/1.1 503 Unavailable\r\n\r\n", WebRequest::Result::ProtocolError, 503},
                          Case{"garbage\r\n", WebRequest::Result::ProtocolError, 0},
                          Case{"", WebRequest::Result::ConnectionError, 0}}) {
        SCOPED_TRACE(c.reply);
        LoopbackServer server(c.reply);
        auto request = WebRequest::Head(server.Url(), 0.3);  // the silent server outlasts the time-out
        EXPECT_EQ(Wait(*request), c.result);
        EXPECT_EQ(request->StatusCode(), c.status);
    }
    // Wrong scheme, empty host, port that is not a number, space in the host, and another scheme:
    // each must fail by the time Head returns, as nothing waits here.
    for (const char* bad : {"https://127.0.0.1/", "http://", "http://host:x/", "http://a b/", "ftp://x/"})
        EXPECT_EQ(WebRequest::Head(bad, 1)->GetResult(), WebRequest::Result::ConnectionError) << bad;
}

}  // namespace
