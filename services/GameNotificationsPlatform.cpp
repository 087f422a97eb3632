/*
 * Hands the game's notifications to the device layer, creating the channel on construction and
 * writing a returned id back when the caller gave none.
 */
#include "services/GameNotificationsPlatform.h"

#include "platform/device/LocalNotifications.h"

using namespace Engine;

namespace WickerTools {

GameNotificationsPlatform::GameNotificationsPlatform(std::string_view channelId) {
    LocalNotifications::CreateChannel(channelId, kChannelName, kChannelDescription);
}

void GameNotificationsPlatform::ScheduleNotification(GameNotification* gameNotification, DateTime deliveryTime) {
    if (!gameNotification) {
        Log::Error("Value cannot be null. (Parameter 'gameNotification')");
        return;
    }
    // A missing id is passed on as 0.
    const int id =
        LocalNotifications::Schedule({gameNotification->Id.value_or(0), gameNotification->Title, gameNotification->Body,
                                      gameNotification->BadgeNumber, deliveryTime.ticks});
    // The caller's object is changed only if its id was empty, so fixed ids such as the reminders'
    // stay as chosen.
    if (!gameNotification->Id) gameNotification->Id = id;
}

void GameNotificationsPlatform::CancelNotification(int id) { LocalNotifications::Cancel(id); }

void GameNotificationsPlatform::CancelAllScheduledNotifications() { LocalNotifications::CancelAll(); }

void GameNotificationsPlatform::DismissNotification(int /*id*/) { LocalNotifications::DismissAll(); }

void GameNotificationsPlatform::DismissAllDisplayedNotifications() { LocalNotifications::DismissAll(); }

void GameNotificationsPlatform::ClearBadge() { LocalNotifications::ClearBadge(); }

// The callback may run after this call has returned, so whatever it captures must still be alive
// then.
void GameNotificationsPlatform::RequestNotificationPermission(std::function<void(bool)> done) {
    LocalNotifications::RequestPermission(std::move(done));
}

}  // namespace WickerTools
