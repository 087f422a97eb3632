/*
 * Scripts the answers of a user-consent SDK from the "consent" settings. Update and the two form
 * calls record themselves and post their answer to DeviceCallQueue. When a posted answer runs, any
 * change to the shared static state comes before the callback, so the caller sees the new status
 * inside it. A form can only turn Required into Obtained, so an Update has to deliver Required
 * first.
 */
#include "platform/device/ConsentService.h"

#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"

#include <utility>

namespace Engine {

namespace {

constexpr std::string_view kSection = "consent";

struct State {
    ConsentService::Status status = ConsentService::Status::Unknown;
    ConsentService::PrivacyOptionsStatus privacy = ConsentService::PrivacyOptionsStatus::Unknown;
    std::vector<std::string> calls;
};

State& S() {
    static State s;
    return s;
}

// An absent or unrecognised text counts as not required.
ConsentService::Status RegionStatus() {
    const std::string text = DeviceSettings::Text(kSection, "status", "not_required");
    if (text == "required") return ConsentService::Status::Required;
    if (text == "obtained") return ConsentService::Status::Obtained;
    if (text == "unknown") return ConsentService::Status::Unknown;
    return ConsentService::Status::NotRequired;
}

// An absent or empty message means no error; otherwise the text becomes the error's message, with
// code 1 whatever the key.
std::optional<ConsentService::FormError> ErrorSetting(std::string_view key) {
    std::string message = DeviceSettings::Text(kSection, key, "");
    if (message.empty()) return std::nullopt;
    return ConsentService::FormError{1, std::move(message)};
}

}  // namespace

void ConsentService::Update(const RequestParameters& parameters, Answer answer) {
    S().calls.push_back(parameters.tagForUnderAgeOfConsent ? "Update(underAge)" : "Update");
    // The silent case returns before posting, so the callback is dropped and nothing stays
    // pending.
    if (DeviceSettings::Flag(kSection, "updateNeverAnswers", false)) return;
    DeviceCallQueue::Post(DeviceSettings::Delay(kSection, "updateDelay", 0), [answer = std::move(answer)] {
        // Read when the answer runs, not when Update is called, so settings changed during the
        // delay count. An error leaves the earlier status and privacy values as they were.
        auto error = ErrorSetting("updateError");
        if (!error) {
            S().status = RegionStatus();
            S().privacy = DeviceSettings::Flag(kSection, "privacyOptions", false) ? PrivacyOptionsStatus::Required
                                                                                  : PrivacyOptionsStatus::NotRequired;
        }
        if (answer) answer(error);
    });
}

void ConsentService::LoadAndShowConsentFormIfRequired(Answer answer) {
    S().calls.push_back("LoadAndShowConsentFormIfRequired");
    if (DeviceSettings::Flag(kSection, "formNeverAnswers", false)) return;
    DeviceCallQueue::Post(DeviceSettings::Delay(kSection, "formDelay", 0), [answer = std::move(answer)] {
        auto error = ErrorSetting("formError");
        // The status is tested at delivery. With both delays 0, an Update and this call made in
        // the same frame share a due time and run in post order, so Required is already set here
        // and becomes Obtained.
        if (!error && S().status == Status::Required && DeviceSettings::Flag(kSection, "formConsents", true))
            S().status = Status::Obtained;
        if (answer) answer(error);
    });
}

void ConsentService::ShowPrivacyOptionsForm(Answer answer) {
    S().calls.push_back("ShowPrivacyOptionsForm");
    DeviceCallQueue::Post(0, [answer = std::move(answer)] {
        // Reports an outcome only: neither the status nor the privacy requirement changes.
        if (answer) answer(ErrorSetting("privacyFormError"));
    });
}

ConsentService::Status ConsentService::GetConsentStatus() { return S().status; }

ConsentService::PrivacyOptionsStatus ConsentService::GetPrivacyOptionsRequirementStatus() { return S().privacy; }

const std::vector<std::string>& ConsentService::Calls() { return S().calls; }

void ConsentService::Reset() { S() = State{}; }

const char* ToString(ConsentService::Status status) {
    switch (status) {
        case ConsentService::Status::NotRequired:
            return "NotRequired";
        case ConsentService::Status::Required:
            return "Required";
        case ConsentService::Status::Obtained:
            return "Obtained";
        // Unknown shares the final return with values outside the enum.
        case ConsentService::Status::Unknown:
            break;
    }
    return "Unknown";
}

const char* ToString(ConsentService::PrivacyOptionsStatus status) {
    switch (status) {
        case ConsentService::PrivacyOptionsStatus::NotRequired:
            return "NotRequired";
        case ConsentService::PrivacyOptionsStatus::Required:
            return "Required";
        case ConsentService::PrivacyOptionsStatus::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace Engine
