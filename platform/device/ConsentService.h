#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Stand-in for the user-consent SDK in its test mode. The region's answer,
// the form's outcome, delays, errors and answers that never come are read
// from the "consent" settings (DeviceSettings): "status" ("not_required",
// "required", "obtained", "unknown"), "formConsents", "privacyOptions",
// "updateDelay", "updateError", "updateNeverAnswers", "formDelay",
// "formError", "formNeverAnswers". Answers arrive on the main loop; every
// operation is recorded in Calls().
class ConsentService {
public:
    enum class Status { Unknown, NotRequired, Required, Obtained };
    enum class PrivacyOptionsStatus { Unknown, NotRequired, Required };
    struct FormError {
        int code = 0;
        std::string message;
    };
    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
    };
    using Answer = std::function<void(std::optional<FormError>)>;

    // Refreshes the consent information; answers with an error or nothing.
    static void Update(const RequestParameters& parameters, Answer answer);
    // Shows the form when consent is required; answers when it is dismissed.
    static void LoadAndShowConsentFormIfRequired(Answer answer);
    static void ShowPrivacyOptionsForm(Answer answer);
    static Status GetConsentStatus();
    static PrivacyOptionsStatus GetPrivacyOptionsRequirementStatus();

    static const std::vector<std::string>& Calls();
    // Back to a fresh install: status unknown, nothing recorded.
    static void Reset();
};

const char* ToString(ConsentService::Status status);
const char* ToString(ConsentService::PrivacyOptionsStatus status);

}  // namespace Engine
