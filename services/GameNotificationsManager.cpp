/*
 * Drives local notifications from the application's focus changes. Initialize stores the channel
 * and texts and starts a coroutine that builds the platform wrapper, waits for the permission
 * answer and then runs a first foreground step. Losing focus schedules the return reminders and
 * the queued notifications, and regaining it cancels them all. Queued entries stay in the list
 * after a cancel, so they are scheduled again at the next loss of focus if their time still lies
 * ahead.
 */
#include "services/GameNotificationsManager.h"

#include "kit/Locale.h"
#include "kit/Persistence.h"
#include "kit/Utils.h"

using namespace Engine;

namespace WickerTools {

namespace {

// Titles and bodies alternate, and the order is fixed by index: reminder i of the day reminders
// reads entries 2i and 2i + 1, and the 8-hour one reads 8 and 9.
constexpr const char* kTextIds[] = {"SID_NOTIF_DAY1_T",   "SID_NOTIF_DAY1_D",  "SID_NOTIF_DAY2_T", "SID_NOTIF_DAY2_D",
                                    "SID_NOTIF_DAY3_T",   "SID_NOTIF_DAY3_D",  "SID_NOTIF_DAY7_T", "SID_NOTIF_DAY7_D",
                                    "SID_NOTIF_8HOURS_T", "SID_NOTIF_8HOURS_D"};
// Runs parallel to the first four text pairs.
constexpr int kReminderDays[] = {1, 2, 3, 7};

bool Untranslated(const std::string& text) { return text.starts_with("SID_"); }

}  // namespace

std::vector<std::string> GameNotificationsManager::DefaultTexts() {
    std::vector<std::string> texts;
    for (const char* id : kTextIds) texts.push_back(Locale::GetText(id));
    return texts;
}

std::string GameNotificationsManager::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // The increment consumes the escaped character, so two backslashes followed by n give one
        // backslash and the letter n, not a line break.
        switch (text[++i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            // An unknown escape keeps its backslash.
            default:
                out += '\\';
                out += text[i];
        }
    }
    return out;
}

void GameNotificationsManager::Initialize(std::optional<std::string> channelName,
                                          std::optional<std::vector<std::string>> texts) {
    // m_initStarted is set before the coroutine is started, so a second call is refused even if
    // Initialized is not yet true.
    if (Initialized || m_initStarted) {
        Log::Error("NotificationsManager already initialized.");
        return;
    }
    m_initStarted = true;
    m_channelID = channelName ? *channelName : std::string(Utils::kApplicationIdentifier);
    // Remembered so that only locale texts are read again in the background step; texts from the
    // caller stay.
    m_defaultTexts = !texts;
    m_notificationTexts = texts ? std::move(*texts) : DefaultTexts();
    StartCoroutine(InitRoutine());
}

Routine GameNotificationsManager::InitRoutine() {
    // Entries put into the public list before this point are dropped.
    PendingNotifications.clear();
    m_platform = std::make_unique<GameNotificationsPlatform>(m_channelID);
    // Set before the permission answer, so notifications can be queued and focus changes handled
    // during the wait.
    Initialized = true;
    // Shared with the callback, which can then still write its answer if the coroutine has ended
    // first.
    auto answered = std::make_shared<bool>(false);
    m_platform->RequestNotificationPermission([answered](bool) { *answered = true; });
    // The answer is not checked: scheduling is attempted either way.
    const bool* flag = answered.get();  // trivial captures only in a co_await operand
    co_await WaitUntil{[flag] { return *flag; }};
    OnForegroundStep();
}

void GameNotificationsManager::CreateNotification(int id, const std::string& title, const std::string& body,
                                                  DateTime deliveryTime) {
    if (!Initialized || !m_platform) {
        Log::Error("Must call Initialize() first.");
        return;
    }
    GameNotification notification = m_platform->CreateNotification();
    notification.Id = id;
    notification.Title = title;
    notification.Body = Unescape(body);
    // The entry copies the notification, so passing a local's address is fine. Nothing reaches the
    // device until focus is lost.
    PendingNotifications.emplace_back(&notification, deliveryTime);
}

void GameNotificationsManager::CancelAllNotifications() {
    if (!Initialized || !m_platform) {
        Log::Error("Must call Initialize() first.");
        return;
    }
    m_platform->CancelAllScheduledNotifications();
    // Without this reset the next background step would skip the entries just cancelled.
    for (auto& pending : PendingNotifications) pending.Scheduled = false;
}

void GameNotificationsManager::OnApplicationFocus(bool focused) {
    if (!Initialized || !m_platform) return;
    inForeground = focused;
    if (focused)
        OnForegroundStep();
    else
        OnBackgroundStep();
}

void GameNotificationsManager::OnForegroundStep() {
    m_platform->ClearBadge();
    CancelAllNotifications();
    Persistence::AddVisitedTime(DateTime::Now());
}

void GameNotificationsManager::ScheduleReminder(int id, size_t textIndex, DateTime at) {
    // Both title and body must exist. Adding 1 to the index, not subtracting from the size, keeps
    // an empty list from wrapping around.
    if (textIndex + 1 >= m_notificationTexts.size()) return;
    const std::string& title = m_notificationTexts[textIndex];
    const std::string& body = m_notificationTexts[textIndex + 1];
    if (Untranslated(title) || Untranslated(body)) {
        Log::Warning("Reminder " + std::to_string(id) + " has no translated text; not scheduled");
        return;
    }
    GameNotification notification = m_platform->CreateNotification();
    notification.Id = id;
    notification.Title = title;
    notification.Body = Unescape(body);
    notification.BadgeNumber = kReminderBadge;
    m_platform->ScheduleNotification(&notification, at);
}

void GameNotificationsManager::OnBackgroundStep() {
    // The locale may finish loading after the service starts: its texts are read when they are needed.
    if (m_defaultTexts) m_notificationTexts = DefaultTexts();
    const DateTime now = DateTime::Now();
    const DateTime today = now.Date();
    const int hour = Persistence::GetMostVisitedTime();
    // Counted from midnight today: with hour 18, leaving at 22:00 on Monday puts reminder 1 at
    // 18:00 on Tuesday. The last round, i = 3, uses id 4, texts 6 and 7, and day 7.
    for (int i = 0; i < 4; ++i)
        ScheduleReminder(i + 1, static_cast<size_t>(2 * i), today.AddDays(kReminderDays[i]).AddHours(hour));
    // The title is tested here too, so a missing one is passed over without a warning. This time
    // counts from now, not midnight.
    if (m_notificationTexts.size() == 10 && !Untranslated(m_notificationTexts[8]))
        ScheduleReminder(5, 8, now.AddHours(8));
    for (auto& pending : PendingNotifications) {
        // An entry due now or earlier is skipped but stays in the list.
        if (pending.Scheduled || pending.DeliveryTime <= now) continue;
        m_platform->ScheduleNotification(&pending.Notification, pending.DeliveryTime);
        pending.Scheduled = true;
    }
}

void GameNotificationsManager::OnDestroy() {
    if (m_platform) m_platform->Dispose();
    m_platform.reset();
    inForeground = false;
}

}  // namespace WickerTools
