/*
 * Holds the notification schedule in static memory and mirrors it to a JSON file. A change is made
 * in memory first and then the whole file is written anew, so the file reflects the state after
 * the latest successful write. Nothing is read back from it: memory is the source. Delivery times
 * are only stored and written out, as no code here triggers a notification.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"
#include "platform/storage/DataPath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {

struct State {
    std::string channelId, channelName, channelDescription;
    // Empty until a permission request has been answered, and written as null in the file until
    // then.
    std::optional<bool> permission;
    int badge = 0;
    std::vector<LocalNotifications::Notification> scheduled;
    std::vector<std::string> calls;
};

State& S() {
    static State s;
    return s;
}

// Pads each part with zeros, giving text such as "2026-12-28T19:00:00": 19 characters and the
// terminator, well within the buffer.
std::string LocalText(std::int64_t ticks) {
    const DateParts p = ToDateParts(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return text;
}

void Write() {
    const State& s = S();
    // The ordered kind keeps the keys in the order they are added here.
    nlohmann::ordered_json doc;
    doc["channel"] = {{"id", s.channelId}, {"name", s.channelName}, {"description", s.channelDescription}};
    doc["permission"] = s.permission ? nlohmann::ordered_json(*s.permission) : nlohmann::ordered_json(nullptr);
    doc["badge"] = s.badge;
    // Set to an array explicitly, so an empty schedule is written as [] and not as null.
    doc["notifications"] = nlohmann::ordered_json::array();
    for (const auto& n : s.scheduled)
        doc["notifications"].push_back({{"id", n.id},
                                        {"title", n.title},
                                        {"body", n.body},
                                        {"badge", n.badge},
                                        {"time", LocalText(n.localTicks)}});
    // The data path is asked for on each write, so a changed path applies from the next one.
    const auto path = DataPath::Get() / std::string(LocalNotifications::kFileName);
    const std::string text = doc.dump(2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A failed write is logged and nothing more; the change stays in memory and goes out with the
    // next successful write.
    if (!FileIO::WriteAtomically(path, {bytes, text.size()}))
        Log::Warning("The notification schedule could not be written: " + path.string());
}

void Record(std::string call) { S().calls.push_back(std::move(call)); }

}  // namespace

void LocalNotifications::CreateChannel(std::string_view id, std::string_view name, std::string_view description) {
    Record("CreateChannel(" + std::string(id) + ")");
    S().channelId = id;
    S().channelName = name;
    S().channelDescription = description;
    Write();
}

void LocalNotifications::RequestPermission(std::function<void(bool granted)> answer) {
    Record("RequestPermission");
    DeviceCallQueue::Post(DeviceSettings::Delay("notifications", "permissionDelay", 0), [answer = std::move(answer)] {
        // Stored and written before the answer is called, so the callback already finds the new
        // permission in place.
        S().permission = DeviceSettings::Flag("notifications", "permission", true);
        Write();
        if (answer) answer(*S().permission);
    });
}

int LocalNotifications::Schedule(Notification notification) {
    auto& list = S().scheduled;
    if (notification.id == 0) {
        // Takes the highest scheduled id plus one: 7 leads to 8, and an empty list gives 1. Gaps
        // are not filled, but a cancelled highest id can be handed out again.
        int top = 0;
        for (const auto& n : list) top = std::max(top, n.id);
        notification.id = top + 1;
    }
    Record("Schedule(" + std::to_string(notification.id) + ")");
    // Removing before appending keeps ids unique and moves a replaced notification to the end of
    // the list.
    std::erase_if(list, [&](const Notification& n) { return n.id == notification.id; });
    list.push_back(std::move(notification));
    Write();
    // Read from the list, because the parameter has been moved from.
    return list.back().id;
}

// An id that is not scheduled changes nothing in the list, yet the call is still recorded and the
// file rewritten.
void LocalNotifications::Cancel(int id) {
    Record("Cancel(" + std::to_string(id) + ")");
    std::erase_if(S().scheduled, [&](const Notification& n) { return n.id == id; });
    Write();
}

void LocalNotifications::CancelAll() {
    Record("CancelAll");
    S().scheduled.clear();
    Write();
}

// Leaves the schedule alone, so there is nothing to write.
void LocalNotifications::DismissAll() { Record("DismissAll"); }

void LocalNotifications::ClearBadge() {
    Record("ClearBadge");
    S().badge = 0;
    Write();
}

const std::vector<LocalNotifications::Notification>& LocalNotifications::Scheduled() { return S().scheduled; }

std::optional<bool> LocalNotifications::Permission() { return S().permission; }

const std::string& LocalNotifications::ChannelId() { return S().channelId; }

const std::vector<std::string>& LocalNotifications::Calls() { return S().calls; }

// Clears memory only; the file keeps its last content until the next write.
void LocalNotifications::Reset() { S() = State{}; }

}  // namespace Engine
