#pragma once

#include "platform/core/Component.h"
#include "platform/device/AdImpressionData.h"

// Wrapper of the second analytics service. When it starts it asks the
// service to check its dependencies; only a check that reports them
// available initialises it (collection on), which the consent flow waits
// for. It receives consent values and every advert impression with revenue.
class InsightsComp : public Engine::Component {
public:
    bool m_debugLogsOn = false;

    static bool Initialized() { return m_initialized; }
    // A failed check ends the wait at once; a check not answered yet does not.
    static bool DependencyCheckFailed() { return m_checkFailed; }
    static void SetConsentValues(bool hasConsent);
    // Forgets the process's service state (tests, a fresh start).
    static void ResetState();

    void Start() override;
    void OnDestroy() override;
    void LogAdPurchase(const Engine::AdImpressionData* impression);

private:
    void OnImpression(const Engine::AdImpressionData& data) { LogAdPurchase(&data); }
    bool m_impressionsHooked = false;
    static inline bool m_initialized = false;
    static inline bool m_checkFailed = false;
};
