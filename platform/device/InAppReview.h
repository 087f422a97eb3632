#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Stand-in for the device's in-app review service: a request answers with
// review information or an error code, a launch with an error code or none.
// "review"."requestError" / "launchError" (numbers) script failures and
// "review"."delay" the answer time. Every call is recorded in Calls().
class InAppReview {
public:
    struct ReviewInfo {
        int token = 0;
    };
    static void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::optional<int> error)> answer);
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void(std::optional<int> error)> answer);
    static const std::vector<std::string>& Calls();
    static void Reset();
};

// Opens an address in the device's browser. The command is run from an
// argument vector ("openUrl"."command", default xdg-open, then the address),
// never through a shell, and only when "openUrl"."launch" is true; every
// vector is recorded in Calls().
class DeviceUrl {
public:
    static void Open(const std::string& url);
    static const std::vector<std::vector<std::string>>& Calls();
    static void Reset();
};

}  // namespace Engine
