#pragma once

#include "kit/DateTime.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>

namespace WickerTools {

// One device notification as the game builds it; a new one has no id and badge 0.
struct GameNotification {
    std::optional<int> Id;
    std::string Title;
    std::string Body;
    std::string Data;
    int BadgeNumber = 0;
};

// A notification the game queued: scheduled at the next backgrounding while
// its delivery time (local) lies ahead.
struct PendingNotification {
    GameNotification Notification;
    DateTime DeliveryTime;
    bool Reschedule = false;
    bool Scheduled = false;

    // A missing notification is an argument error: logged, and the entry stays empty.
    PendingNotification(const GameNotification* notification, DateTime deliveryTime) : DeliveryTime(deliveryTime) {
        if (notification)
            Notification = *notification;
        else
            Engine::Log::Error("Value cannot be null. (Parameter 'notification')");
    }
};

}  // namespace WickerTools
