#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/GameNotification.h"
#include "services/GameNotificationsPlatform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

// Schedules the game's local notifications: every time the application goes
// to the background, return reminders 1, 2, 3 and 7 days ahead at the most
// visited hour (and an 8-hour one when translated) plus what the game
// queued; every time it comes back, the badge is cleared, everything
// scheduled is cancelled and the visit hour recorded. Texts come from the
// locale; a reminder whose text is untranslated is not scheduled.
class GameNotificationsManager : public Engine::Component {
public:
    static constexpr float MinimumNotificationTime = 2;
    static constexpr int kReminderBadge = 2;

    std::vector<PendingNotification> PendingNotifications;
    bool Initialized = false;
    bool inForeground = true;

    // Once: the channel (empty: the application identifier) and the ten
    // reminder texts (empty: the locale's texts).
    void Initialize(std::optional<std::string> channelName, std::optional<std::vector<std::string>> texts);
    void CreateNotification(int id, const std::string& title, const std::string& body, DateTime deliveryTime);
    void CancelAllNotifications();
    GameNotificationsPlatform* Platform() { return m_platform.get(); }

    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // The reminder texts in order: title and body of day 1, 2, 3, 7 and 8 hours.
    static std::vector<std::string> DefaultTexts();
    // "\n", "\t", "\\" and "\"" written out in a text become their characters.
    static std::string Unescape(const std::string& text);

private:
    Engine::Routine InitRoutine();
    void OnForegroundStep();
    void OnBackgroundStep();
    void ScheduleReminder(int id, size_t textIndex, DateTime at);

    std::unique_ptr<GameNotificationsPlatform> m_platform;
    std::vector<std::string> m_notificationTexts;
    std::string m_channelID;
    bool m_initStarted = false;
    bool m_defaultTexts = false;
};

}  // namespace WickerTools
