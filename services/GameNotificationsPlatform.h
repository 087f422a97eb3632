#pragma once

#include "kit/DateTime.h"
#include "platform/core/Event.h"
#include "services/GameNotification.h"

#include <functional>
#include <string>
#include <string_view>

namespace WickerTools {

// Thin wrapper of the device's local notifications on one channel. Scheduling
// keeps the id the device assigns when the notification has none.
class GameNotificationsPlatform {
public:
    static constexpr std::string_view kChannelName = "WickerNotifications";
    static constexpr std::string_view kChannelDescription = "Game notifications";

    explicit GameNotificationsPlatform(std::string_view channelId);
    ~GameNotificationsPlatform() { Dispose(); }
    GameNotificationsPlatform(const GameNotificationsPlatform&) = delete;
    GameNotificationsPlatform& operator=(const GameNotificationsPlatform&) = delete;

    Engine::Event<const GameNotification&> NotificationReceived;

    GameNotification CreateNotification() const { return {}; }
    // A missing notification is an argument error: logged, nothing scheduled.
    void ScheduleNotification(GameNotification* gameNotification, DateTime deliveryTime);
    void CancelNotification(int id);
    void CancelAllScheduledNotifications();
    void DismissNotification(int id);
    void DismissAllDisplayedNotifications();
    void ClearBadge();
    // Answers when the device has decided.
    void RequestNotificationPermission(std::function<void(bool)> done);
    void OnForeground() {}
    void OnBackground() {}
    void Dispose() { NotificationReceived.Clear(); }
};

}  // namespace WickerTools
