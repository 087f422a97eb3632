/*
 * Exercises the reminder service through focus changes and checks what it leaves on the device:
 * losing focus fills the LocalNotifications list, and regaining focus empties it. Make builds and
 * starts a service with given texts, and Schedule turns the device list into short strings that
 * can be compared. The clock stands at 14:00 on 27 December 2026 and the saved visits all fall in
 * hour 19, so each expected time can be worked out by hand.
 */
#include "kit/Constants.h"
#include "kit/DateTime.h"
#include "platform/core/Log.h"
#include "platform/device/LocalNotifications.h"
#include "services/GameNotificationsManager.h"
#include "services/NotificationManager.h"
#include "services/ServicesFixture.h"

using namespace Engine;
using WickerTools::GameNotificationsManager;

namespace {

// Titles and bodies alternate, for the reminders after 1, 2, 3 and 7 days and then the one after
// eight hours. With false, the title at index 8 stays a text id, as if its translation were
// absent. The first body holds a backslash followed by an n, not a line break.
std::vector<std::string> Texts(bool eightHours = true) {
    std::vector<std::string> t{"D1", "Body\\n1", "D2", "B2", "D3", "B3", "D7", "B7", "H8", "B8"};
    if (!eightHours) t[8] = "SID_NOTIF_8HOURS_T";
    return t;
}

// The notification service on a persistent object in a level scene; the
// device clock reads local time (UTC offset 0).
class NotificationsTest : public ServicesFixture {
protected:
    NotificationsTest() {
        clock_.Set(FromDateParts(2026, 12, 27, 14, 0, 0));
        std::vector<int> hours(24, 0);
        // Hour 19 is the only one with visits, so it is the hour the daily reminders are expected
        // to pick.
        hours[19] = 5;
        PlayerPrefs::SetString(WickerTools::Constants::SaveKeys::VISITED_TIME,
                               nlohmann::json{{"visitedTimes", hours}}.dump());
        rt.RegisterScene("Lvl1", [](Scene&) {});
        rt.RegisterScene("Preloader", [](Scene&) {});
    }
    GameNotificationsManager* Make(std::optional<std::vector<std::string>> texts) {
        auto* go = GameObject::Create("Notifications");
        auto* service = go->AddComponent<GameNotificationsManager>();
        // Passing nullopt for the texts makes the service use its default ones.
        service->Initialize(std::nullopt, std::move(texts));
        // The new component needs frames to start before a test sends it focus changes.
        Frames(2);
        return service;
    }
    // Keeps the order of the device list, which the tests index into. An entry reads as id plus
    // "date time title badge", with the time cut to minutes.
    static std::vector<std::pair<int, std::string>> Schedule() {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& n : LocalNotifications::Scheduled())
            out.emplace_back(n.id, DateTime{n.localTicks}.ToString("yyyy-MM-dd HH:mm") + " " + n.title + " " +
                                       std::to_string(n.badge));
        return out;
    }
};

TEST_F(NotificationsTest, LeavingSchedulesTheRemindersAndReturningClearsThem) {
    rt.LoadSceneNow("Lvl1");
    auto* service = Make(Texts());
    EXPECT_EQ(LocalNotifications::ChannelId(), "com.wicker.castle");
    rt.SendApplicationFocus(false);
    using S = std::vector<std::pair<int, std::string>>;
    // Ids 1 to 4 fall 1, 2, 3 and 7 days after the leave, at the favourite hour 19. Id 5 is eight
    // hours after it: 14:00 + 8 h = 22:00.
    EXPECT_EQ(Schedule(), (S{{1, "2026-12-28 19:00 D1 2"},
                             {2, "2026-12-29 19:00 D2 2"},
                             {3, "2026-12-30 19:00 D3 2"},
                             {4, "2027-01-03 19:00 D7 2"},
                             {5, "2026-12-27 22:00 H8 2"}}));
    // The two characters backslash and n from Texts have become a real line break.
    EXPECT_EQ(LocalNotifications::Scheduled()[0].body, "Body\n1");
    rt.SendApplicationFocus(true);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // The game's own notice is queued and goes out at the next leave, again after a return.
    auto* front = service->gameObject().AddComponent<NotificationManager>();
    Frames(1);
    ASSERT_EQ(NotificationManager::Instance(), front);
    // 600 seconds after 14:00 gives the 14:10 expected below. With the five reminders, the list
    // then holds six entries.
    front->CreateObstacleNotification(600);
    rt.SendApplicationFocus(false);
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 6u);
    EXPECT_EQ(Schedule().back(), (std::pair<int, std::string>{7, "2026-12-27 14:10 Hey Hero! 0"}));
    rt.SendApplicationFocus(true);
    rt.SendApplicationFocus(false);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 6u);
}

TEST_F(NotificationsTest, UntranslatedTextsAndPastNoticesAreNotScheduled) {
    auto* service = Make(Texts(false));
    // One second in the past, so it must be dropped at the leave. Of the five reminders the
    // untranslated one is dropped too, which leaves four.
    service->CreateNotification(7, "Late", "x", DateTime::Now().AddSeconds(-1));
    rt.SendApplicationFocus(false);
    EXPECT_EQ(Schedule().size(), 4u);  // no 8-hour reminder, no notice in the past
    rt.SendApplicationFocus(true);
    // Default texts from an unloaded locale are ids: nothing "SID_" reaches the device.
    GameObject::Create("Other")->AddComponent<GameNotificationsManager>()->Initialize(std::nullopt, std::nullopt);
    Frames(2);
    rt.SendApplicationFocus(false);
    for (const auto& n : LocalNotifications::Scheduled()) EXPECT_FALSE(n.title.starts_with("SID_")) << n.title;
}

TEST_F(NotificationsTest, NightLeaveWithoutHistoryAndCallsBeforeInitialisation) {
    // The fixture's constructor stored a history, which has to go for this case.
    PlayerPrefs::DeleteKey(WickerTools::Constants::SaveKeys::VISITED_TIME);
    clock_.Set(FromDateParts(2026, 12, 27, 23, 30, 0));
    LogCapture log;
    auto* early = GameObject::Create("Early")->AddComponent<GameNotificationsManager>();
    // Initialize has not run on this component, so the call must log the error once.
    early->CreateNotification(7, "t", "b", DateTime::Now());
    EXPECT_EQ(log.Count(LogLevel::Error, "Must call Initialize() first."), 1);
    PlayerPrefs::DeleteKey(WickerTools::Constants::SaveKeys::VISITED_TIME);
    auto* service = Make(Texts());
    PlayerPrefs::DeleteKey(WickerTools::Constants::SaveKeys::VISITED_TIME);  // forget the visit the start recorded
    rt.SendApplicationFocus(false);
    ASSERT_FALSE(Schedule().empty());
    // With no visits to go by, a leave at 23:30 puts the first reminder at 11:00 the next day,
    // where the stored history in the first test gave 19:00.
    EXPECT_EQ(Schedule()[0].second, "2026-12-28 11:00 D1 2");
    // Make has already initialised this service, so a second call is answered with an error.
    service->Initialize(std::nullopt, std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, "NotificationsManager already initialized."), 1);
}

TEST_F(NotificationsTest, TheObstacleNoticeNeedsALevelScene) {
    rt.LoadSceneNow("Preloader");
    auto* go = GameObject::Create("Notifications");
    go->AddComponent<GameNotificationsManager>();
    auto* front = go->AddComponent<NotificationManager>();
    // A second NotificationManager must not survive the next two frames; the search below finds
    // just one.
    GameObject::Create("Copy")->AddComponent<NotificationManager>();
    Frames(2);
    EXPECT_EQ(rt.FindObjectsOfType<NotificationManager>().size(), 1u);
    front->CreateObstacleNotification(0);
    // The queue is read directly, since no focus is lost here. In the Preloader scene the call
    // adds nothing to it.
    EXPECT_TRUE(go->GetComponent<GameNotificationsManager>()->PendingNotifications.empty());
    // The objects persist across the scene change, so the pointers taken before it are still used
    // after it.
    rt.LoadSceneNow("Lvl1");
    front->CreateObstacleNotification(0);
    const auto& pending = go->GetComponent<GameNotificationsManager>()->PendingNotifications;
    ASSERT_EQ(pending.size(), 1u);
    // A delay of zero means delivery now. The exact comparison works because the manual clock does
    // not move between the call and the check.
    EXPECT_EQ(pending[0].DeliveryTime, DateTime::Now());
}

}  // namespace
