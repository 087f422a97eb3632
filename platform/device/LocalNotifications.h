#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Stand-in for the device's local-notification service. The schedule is kept
// in "notifications.json" in the data path (rewritten on every change): the
// channel, the permission, the badge and each notification (id, title, body,
// badge, local delivery time as "yyyy-MM-ddTHH:mm:ss"). Scheduling an id that
// is already scheduled replaces it. The permission answer comes from
// "notifications"."permission" (default true) after "permissionDelay"
// seconds. Every call is recorded in Calls().
class LocalNotifications {
public:
    static constexpr std::string_view kFileName = "notifications.json";

    struct Notification {
        int id = 0;
        std::string title;
        std::string body;
        int badge = 0;
        std::int64_t localTicks = 0;  // delivery time, local .NET ticks
    };

    static void CreateChannel(std::string_view id, std::string_view name, std::string_view description);
    static void RequestPermission(std::function<void(bool granted)> answer);
    // Schedules the notification; an id of 0 gets the next free one. Returns the id.
    static int Schedule(Notification notification);
    static void Cancel(int id);
    static void CancelAll();
    static void DismissAll();
    static void ClearBadge();

    static const std::vector<Notification>& Scheduled();
    static std::optional<bool> Permission();
    static const std::string& ChannelId();
    static const std::vector<std::string>& Calls();
    static void Reset();
};

}  // namespace Engine
