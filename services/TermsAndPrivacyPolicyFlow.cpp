/*
 * Runs the start-up consent gate as a chain of coroutines and callbacks: a bounded wait, the
 * consent refresh, the consent form, then either an immediate end or the terms panel. Both
 * consent-service steps race their callback against a time-out coroutine; the two enter the same
 * handler, where a received flag lets just the first one through. Failed steps, and a consent that
 * isn't required, go on to FinalCheck, which decides from the stored acceptance whether the panel
 * is needed. The paths meet in Finish, which raises the result once.
 */
#include "services/TermsAndPrivacyPolicyFlow.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/ConsentService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "services/InsightsComp.h"
#include "services/UITermsPanel.h"

using namespace Engine;

bool TermsAndPrivacyPolicyFlow::VornhillTermsAcceptedFlag() { return PlayerPrefs::GetInt(TermsAcceptedKey, 0) != 0; }

void TermsAndPrivacyPolicyFlow::SetVornhillTermsAcceptedFlag(bool accepted) {
    PlayerPrefs::SetInt(TermsAcceptedKey, accepted ? 1 : 0);
}

// Reads the status afresh at each call. A status still required, for example after a failed form,
// gives false even when the terms were accepted long ago.
bool TermsAndPrivacyPolicyFlow::ConsentValue() {
    const auto status = ConsentService::GetConsentStatus();
    return status == ConsentService::Status::NotRequired || status == ConsentService::Status::Obtained;
}

void TermsAndPrivacyPolicyFlow::StartFlow() {
    if (m_started) return;
    m_started = true;
    StartCoroutine(WaitForInsights());
}

Routine TermsAndPrivacyPolicyFlow::WaitForInsights() {
    // Unscaled time keeps the wait bounded while the game's time scale is 0.
    const double start = Time::UnscaledTime();
    co_await WaitUntil{[start] {
        return InsightsComp::Initialized() || InsightsComp::DependencyCheckFailed() ||
               Time::UnscaledTime() - start >= kInsightsWaitSeconds;
    }};
    if (!InsightsComp::Initialized()) Log::Warning("[Vornhill] Insights isn't initialized; the consent flow goes on");
    GatherConsent();
}

void TermsAndPrivacyPolicyFlow::GatherConsent() {
    // Started before the request, so that even an answer given within the call would find a handle
    // to stop.
    m_gatherConsentTimeoutCoroutine = StartCoroutine(GatherConsentTimeout());
    // The answer may come after this component is gone, so the callback goes through the Ref and
    // does nothing when it gives null.
    Ref<TermsAndPrivacyPolicyFlow> self(this);
    ConsentService::Update({}, [self](std::optional<ConsentService::FormError> error) {
        if (auto* live = self.Get()) live->OnUMPConsentGathered(error.has_value(), error ? error->message : "");
    });
}

Routine TermsAndPrivacyPolicyFlow::GatherConsentTimeout() {
    co_await WaitForSeconds{TIMEOUT_SECONDS};
    if (m_gatherConsentCallbackReceived) co_return;
    Log::Warning("[Vornhill] UMP GatherConsent timeout!");
    // Set before the handler runs: it tells the handler not to stop the coroutine it is being
    // called from.
    m_gatherConsentTimeout = true;
    OnUMPConsentGathered(true, "");
}

void TermsAndPrivacyPolicyFlow::OnUMPConsentGathered(bool failed, const std::string& message) {
    if (m_gatherConsentCallbackReceived) return;  // only the first of answer and time-out counts
    Log::Info("[Vornhill] OnUMPConsentGathered");
    m_gatherConsentCallbackReceived = true;
    if (!m_gatherConsentTimeout) StopCoroutine(m_gatherConsentTimeoutCoroutine);
    if (failed) {
        if (!message.empty()) Log::Error(message);
        // Without fresh consent information the form is skipped, and the stored acceptance
        // decides.
        StartCoroutine(FinalCheck());
        return;
    }
    LoadConsentForm();
}

void TermsAndPrivacyPolicyFlow::LoadConsentForm() {
    StopCoroutine(m_loadFormTimeoutCoroutine);
    m_loadFormTimeoutCoroutine = StartCoroutine(LoadFormTimeout());
    Ref<TermsAndPrivacyPolicyFlow> self(this);
    ConsentService::LoadAndShowConsentFormIfRequired([self](std::optional<ConsentService::FormError> error) {
        if (auto* live = self.Get()) live->OnUMPConsentFormResult(error.has_value(), error ? error->message : "");
    });
}

Routine TermsAndPrivacyPolicyFlow::LoadFormTimeout() {
    co_await WaitForSeconds{TIMEOUT_SECONDS};
    if (m_loadFormCallbackReceived) co_return;
    Log::Warning("[Vornhill] UMP ConsentForm timeout!");
    m_loadConsentFormTimeout = true;
    OnUMPConsentFormResult(true, "");
}

void TermsAndPrivacyPolicyFlow::OnUMPConsentFormResult(bool failed, const std::string& message) {
    if (m_loadFormCallbackReceived) return;
    Log::Info("[Vornhill] OnUMPConsentFormResult");
    m_loadFormCallbackReceived = true;
    if (!m_loadConsentFormTimeout) StopCoroutine(m_loadFormTimeoutCoroutine);
    if (failed) {
        if (!message.empty()) Log::Error(message);
        StartCoroutine(FinalCheck());
        return;
    }
    // No consent was needed here, so the player may have agreed to nothing yet; the own terms
    // still have to be checked.
    if (ConsentService::GetConsentStatus() == ConsentService::Status::NotRequired) {
        StartCoroutine(FinalCheck());
        return;
    }
    // The form step succeeded, so the flow ends without the own panel: obtained gives true,
    // refused gives false. The stored acceptance isn't touched here.
    Finish(ConsentValue());
}

// The one-frame delay moves the panel's creation and the final event out of the consent service's
// callback.
Routine TermsAndPrivacyPolicyFlow::FinalCheck() {
    co_await NextFrame{};
    VornhillTermsAndPrivacyPolicyFlow();
}

void TermsAndPrivacyPolicyFlow::VornhillTermsAndPrivacyPolicyFlow() {
    // An obtained consent also counts as accepting the terms and is stored, so the panel stays
    // away on later runs too.
    if (ConsentService::GetConsentStatus() == ConsentService::Status::Obtained) SetVornhillTermsAcceptedFlag(true);
    if (VornhillTermsAcceptedFlag())
        Finish(ConsentValue());
    else
        ShowTermsPanel();
}

Routine TermsAndPrivacyPolicyFlow::ConsentAcceptRoutine(bool consent) {
    co_await NextFrame{};
    Finish(consent);
}

void TermsAndPrivacyPolicyFlow::ShowTermsPanel() {
    // The flag is never cleared, so one component makes at most one attempt at the panel.
    if (m_showingVornhillPanel) return;
    m_showingVornhillPanel = true;
    Runtime& rt = Runtime::Current();
    if (!rt.HasTemplate(m_termsPanelPrefab)) UITermsPanel::RegisterTemplate(rt, m_termsPanelPrefab);
    // With neither a set parent nor a canvas in the scene, the parent stays null and the panel
    // stands at the scene root.
    Transform* parent = m_termsPanelParentCanvas.Get();
    if (!parent)
        if (Canvas* canvas = rt.FindObjectOfType<Canvas>()) parent = &canvas->transform();
    GameObject* panel = rt.Instantiate(m_termsPanelPrefab, parent);
    m_vornhillTermsPanel.Reset(panel ? panel->GetComponent<UITermsPanel>() : nullptr);
    if (!m_vornhillTermsPanel) {
        // The game must not wait for good; the terms stay unaccepted for the next run.
        Log::Error("[Vornhill] The terms panel could not be made");
        Finish(false);
        return;
    }
    m_vornhillTermsPanel->e_onAcceptResult += {this, &TermsAndPrivacyPolicyFlow::OnTermsPanelAccept};
}

void TermsAndPrivacyPolicyFlow::OnTermsPanelAccept() {
    if (auto* panel = m_vornhillTermsPanel.Get())
        panel->e_onAcceptResult -= {this, &TermsAndPrivacyPolicyFlow::OnTermsPanelAccept};
    SetVornhillTermsAcceptedFlag(true);
    const bool consent = ConsentValue();
    // Passed on before Finish, so that listeners to the end of the flow find the consent already
    // set.
    InsightsComp::SetConsentValues(consent);
    Finish(consent);
}

void TermsAndPrivacyPolicyFlow::Finish(bool consent) {
    if (m_ended) return;  // once per run on every path
    // Set before the event, so a listener already sees Ended() as true and can't end the flow
    // again.
    m_ended = true;
    e_onTermsAccepted.Invoke(consent);
}
