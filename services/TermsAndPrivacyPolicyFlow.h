#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

#include <string>

class UITermsPanel;

// The consent-and-terms gate that advertising and analytics wait for. It
// waits (at most kInsightsWaitSeconds, or not at all after a failed
// dependency check) for the second analytics service, asks the consent
// service for the consent information and its form (each bounded by
// TIMEOUT_SECONDS of game time), and shows the publisher's own terms panel
// once when the terms were never accepted on this device. It ends once per
// run by raising e_onTermsAccepted with the consent: true only when consent
// is not required or was obtained. It sits on the publisher object beside
// AdsManager, which calls StartFlow once.
class TermsAndPrivacyPolicyFlow : public Engine::Component {
public:
    static constexpr const char* TermsAcceptedKey = "UserAcceptTerms";
    static constexpr float TIMEOUT_SECONDS = 10;
    static constexpr double kInsightsWaitSeconds = 10;

    // Raised when the flow ends; the argument is the consent.
    Engine::Event<bool> e_onTermsAccepted;

    // Template of the own terms panel, and its parent (empty: the first canvas).
    std::string m_termsPanelPrefab = "UITermsPanel";
    Engine::Ref<Engine::Transform> m_termsPanelParentCanvas;

    static bool VornhillTermsAcceptedFlag();
    static void SetVornhillTermsAcceptedFlag(bool accepted);

    void StartFlow();
    bool Ended() const { return m_ended; }
    UITermsPanel* TermsPanel() const { return m_vornhillTermsPanel.Get(); }

    // Unused entry points kept with the flow: they end it with the given value.
    void SendFlowResultEvent(bool consent) { Finish(consent); }
    Engine::Routine ConsentAcceptRoutine(bool consent);
    void VornhillTermsAndPrivacyPolicyFlow();

private:
    Engine::Routine WaitForInsights();
    void GatherConsent();
    void OnUMPConsentGathered(bool failed, const std::string& message);
    void LoadConsentForm();
    void OnUMPConsentFormResult(bool failed, const std::string& message);
    Engine::Routine GatherConsentTimeout();
    Engine::Routine LoadFormTimeout();
    Engine::Routine FinalCheck();
    void ShowTermsPanel();
    void OnTermsPanelAccept();
    void Finish(bool consent);
    static bool ConsentValue();

    Engine::Ref<UITermsPanel> m_vornhillTermsPanel;
    Engine::RoutineHandle m_gatherConsentTimeoutCoroutine;
    Engine::RoutineHandle m_loadFormTimeoutCoroutine;
    bool m_gatherConsentCallbackReceived = false;
    bool m_loadFormCallbackReceived = false;
    bool m_gatherConsentTimeout = false;
    bool m_loadConsentFormTimeout = false;
    bool m_showingVornhillPanel = false;
    bool m_started = false;
    bool m_ended = false;
};
