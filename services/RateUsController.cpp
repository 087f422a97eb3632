/*
 * Decides whether the rating popup may open, shows it and stores the answer. ShowRateUs checks the
 * condition and the saved result, then a coroutine creates the popup and gives it the three click
 * handlers. The handlers save the answer before they close the popup. Accepting also starts a
 * coroutine that requests and then launches the device's review, so a failure there leaves the
 * stored answer as it is.
 */
#include "services/RateUsController.h"

#include "kit/DateTime.h"
#include "kit/Persistence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/InAppReview.h"
#include "platform/ui/Canvas.h"
#include "services/UIRateUs.h"

#include <memory>
#include <optional>

using namespace Engine;

namespace WickerTools {

void RateUsController::ShowRateUs(int IntParam, bool BoolParam, float FloatParam) {
    if (!ShowRateUsCondition(IntParam, BoolParam, FloatParam)) return;
    const int result = GetRateUsResult();
    // A result of 0 means no answer yet and asks without waiting, -1 asks only after the delay,
    // and 1 matches neither case.
    if (result == 0 || (result == -1 && IsRateUsDelayElapsed())) ShowRateUsPanel();
}

// The default lets every request through; an override can use the three values passed to
// ShowRateUs.
bool RateUsController::ShowRateUsCondition(int, bool, float) { return true; }

int RateUsController::GetRateUsResult() { return Persistence::GetEncrypted<int>(RateUsResultSaveKey, 0); }

bool RateUsController::IsRateUsDelayElapsed() {
    const std::string stored = Persistence::GetEncrypted<std::string>(RateUsLastShow, std::string());
    if (stored.empty()) return true;
    const std::optional<DateTime> last = DateTime::ParseIso8601(stored);
    if (!last) return true;
    // The delay of 259200 seconds is 72 hours. After a decline at noon, 71 hours are too few and
    // exactly 72 are enough. If the clock is set back the difference turns negative, which counts
    // as not elapsed.
    return (DateTime::UtcNow() - *last).TotalSeconds() >= RateUsDelaySec;
}

void RateUsController::ShowRateUsPanel() { StartCoroutine(ShowPanelRoutine()); }

Routine RateUsController::ShowPanelRoutine() {
    co_await NextFrame{};  // the popup is made like an asynchronous load
    Runtime& rt = Runtime::Current();
    // Has to come before the HasTemplate check below, which looks the popup up by name.
    UIRateUs::RegisterTemplate(rt);
    // A parent that is set wins; otherwise the popup goes under a Canvas found in the scene, or
    // has no parent if there is none.
    Transform* parent = RateUsPanelParent.Get();
    if (!parent)
        if (Canvas* canvas = rt.FindObjectOfType<Canvas>()) parent = &canvas->transform();
    GameObject* made = rt.HasTemplate(UIInfoPanelRef) ? rt.Instantiate(UIInfoPanelRef, parent) : nullptr;
    UIRateUs* popup = made ? made->GetComponent<UIRateUs>() : nullptr;
    // Also runs with null, so a failed attempt does not leave the reference on an earlier popup.
    UIRateUsInstance.Reset(popup);
    if (!popup) co_return;  // a failed load shows nothing
    made->transform().SetAsLastSibling();
    popup->Toggle(true, {this, &RateUsController::OnYesClick}, {this, &RateUsController::OnNoClick},
                  {this, &RateUsController::OnCloseClick});
}

void RateUsController::DetachAndClose() {
    // The popup may already be gone, in which case there is nothing to close.
    if (UIRateUs* popup = UIRateUsInstance.Get()) popup->Toggle(false, {}, {}, {});
}

void RateUsController::OnYesClick() {
    // Saved before the review starts, because that takes a while and may fail.
    Persistence::SaveEncrypted<int>(RateUsResultSaveKey, 1);
    StartCoroutine(PlatformNativeRateUs());
    DetachAndClose();
}

void RateUsController::Decline() {
    Persistence::SaveEncrypted<int>(RateUsResultSaveKey, -1);
    // The time belongs with the -1: with no time stored, the delay would count as elapsed and the
    // next request would ask again at once.
    Persistence::SaveEncrypted<std::string>(RateUsLastShow, DateTime::UtcNow().ToIso8601());
    DetachAndClose();
}

void RateUsController::OnNoClick() { Decline(); }

void RateUsController::OnCloseClick() { Decline(); }

Routine RateUsController::PlatformNativeRateUs() {
    struct Step {
        bool done = false;
        std::optional<InAppReview::ReviewInfo> info;
        std::optional<int> error;
    };
    // Shared with the callback, which may run after this coroutine has ended; its own copy keeps
    // the Step alive for the writes.
    auto request = std::make_shared<Step>();
    InAppReview::RequestReviewFlow([request](std::optional<InAppReview::ReviewInfo> info, std::optional<int> error) {
        request->info = info;
        request->error = error;
        // Set last, so the waiting coroutine finds the result already filled in.
        request->done = true;
    });
    const bool* requested = &request->done;  // trivial captures only in a co_await operand
    co_await WaitUntil{[requested] { return *requested; }};
    // An answer with neither info nor error also ends here and is logged as -1.
    if (request->error || !request->info) {
        Log::Error("In-app review request failed: " + std::to_string(request->error.value_or(-1)));
        co_return;
    }
    auto launch = std::make_shared<Step>();
    InAppReview::LaunchReviewFlow(*request->info, [launch](std::optional<int> error) {
        launch->error = error;
        launch->done = true;
    });
    const bool* launched = &launch->done;
    co_await WaitUntil{[launched] { return *launched; }};
    if (launch->error) Log::Error("In-app review launch failed: " + std::to_string(*launch->error));
}

// Looks at the delay alone, not at the saved answer or the condition.
Routine RateUsController::ReRateUsRoutine() {
    if (IsRateUsDelayElapsed()) ShowRateUsPanel();
    co_return;
}

}  // namespace WickerTools
