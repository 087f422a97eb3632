/*
 * Answers review requests from settings and opens addresses by starting a command, keeping a
 * record of both. Review answers go through the device call queue, so a caller gets them after its
 * own call has returned. The two records are separate static lists, each emptied by its own Reset.
 */
#include "platform/device/InAppReview.h"

#include "platform/core/Log.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"

#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace Engine {

namespace {

std::vector<std::string>& ReviewCalls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::vector<std::string>>& UrlCalls() {
    static std::vector<std::vector<std::string>> calls;
    return calls;
}

// The key's presence decides, not its value: a setting of 0 is still reported as error 0, while no
// key means success.
std::optional<int> ErrorSetting(const char* key) {
    if (!DeviceSettings::Has("review", key)) return std::nullopt;
    return DeviceSettings::Whole("review", key, 0);
}

}  // namespace

void InAppReview::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::optional<int>)> answer) {
    ReviewCalls().push_back("RequestReviewFlow");
    // The delay is read now but the error only when the answer is due, so settings changed in
    // between still count.
    DeviceCallQueue::Post(DeviceSettings::Delay("review", "delay", 0), [answer = std::move(answer)] {
        const auto error = ErrorSetting("requestError");
        if (!answer) return;
        if (error)
            answer(std::nullopt, error);
        else
            answer(ReviewInfo{1}, std::nullopt);
    });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& /*info*/, std::function<void(std::optional<int>)> answer) {
    ReviewCalls().push_back("LaunchReviewFlow");
    DeviceCallQueue::Post(DeviceSettings::Delay("review", "delay", 0), [answer = std::move(answer)] {
        if (answer) answer(ErrorSetting("launchError"));
    });
}

const std::vector<std::string>& InAppReview::Calls() { return ReviewCalls(); }

void InAppReview::Reset() { ReviewCalls().clear(); }

void DeviceUrl::Open(const std::string& url) {
    std::vector<std::string> argv{DeviceSettings::Text("openUrl", "command", "xdg-open"), url};
    // Recorded before the launch check, so the vector can be inspected even when nothing is
    // started.
    UrlCalls().push_back(argv);
    if (!DeviceSettings::Flag("openUrl", "launch", false)) return;
    std::vector<char*> args;
    // These pointers lead into the strings of argv, which must not change until the spawn call is
    // over.
    for (auto& a : argv) args.push_back(a.data());
    // The argument array must end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the command up in PATH and returns an error number directly, with 0 for success.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        Log::Warning("The browser could not be started: " + argv[0]);
        return;
    }
    // Reaped at once when it has ended; a browser that stays is left to run.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

const std::vector<std::vector<std::string>>& DeviceUrl::Calls() { return UrlCalls(); }

void DeviceUrl::Reset() { UrlCalls().clear(); }

}  // namespace Engine
