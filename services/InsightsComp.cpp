/*
 * Feeds an analytics service with consent values and paid advert impressions. Start launches a
 * dependency check whose callback switches collection on, sets the shared initialised flag and
 * hooks the mediation service's impression event; OnDestroy removes that hook. The two result
 * flags are static and outlive a component, while the hook flag belongs to one instance.
 */
#include "services/InsightsComp.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/device/InsightsService.h"
#include "platform/device/MediationService.h"
#include "services/AdsManager.h"

#include <string>

using namespace Engine;

void InsightsComp::Start() {
    Ref<InsightsComp> self(this);
    InsightsService::CheckAndFixDependenciesAsync([self](InsightsService::DependencyStatus status) {
        if (status != InsightsService::DependencyStatus::Available) {
            Log::Error(std::string("Could not resolve all Insights dependencies: ") + ToString(status));
            m_checkFailed = true;
            return;
        }
        InsightsService::SetAnalyticsCollectionEnabled(true);
        m_initialized = true;
        // The static flags are set even if the component has gone by the time the check answers;
        // the subscription below needs a live object.
        InsightsComp* live = self.Get();
        if (!live) return;
        if (!live->m_impressionsHooked) {
            MediationService::e_onImpressionData += {live, &InsightsComp::OnImpression};
            live->m_impressionsHooked = true;
        }
        if (live->m_debugLogsOn) Log::Info("[Vornhill] Insights init successful. Don't forget to check DebugView");
    });
}

void InsightsComp::OnDestroy() {
    // The flag tells whether the check got as far as subscribing, so there may be nothing to
    // remove.
    if (m_impressionsHooked) MediationService::e_onImpressionData -= {this, &InsightsComp::OnImpression};
    m_impressionsHooked = false;
}

void InsightsComp::SetConsentValues(bool hasConsent) {
    if (!m_initialized) {
        Log::Error("[Vornhill] Trying to set consent status but Insights isn't initialized! Please fix it!");
        return;
    }
    if (AdsManager::IsGDPR()) return;
    const auto status = hasConsent ? InsightsService::ConsentStatus::Granted : InsightsService::ConsentStatus::Denied;
    InsightsService::SetConsent({{InsightsService::ConsentType::AdStorage, status},
                                 {InsightsService::ConsentType::AdPersonalization, status},
                                 {InsightsService::ConsentType::AdUserData, status}});
}

// Clears the static flags alone; a live instance keeps its impression hook.
void InsightsComp::ResetState() {
    m_initialized = false;
    m_checkFailed = false;
}

void InsightsComp::LogAdPurchase(const AdImpressionData* impression) {
    // Missing, zero or negative revenue logs nothing, so a revenue of 0 is dropped while 0.002 is
    // sent with value 0.002.
    if (!impression || !impression->revenue || *impression->revenue <= 0) return;
    const double revenue = *impression->revenue;
    InsightsService::LogEvent("ad_impression", {{"ad_platform", std::string("Mediation")},
                                                {"ad_source", impression->networkName},
                                                {"ad_unit_name", impression->adUnitName},
                                                {"ad_format", impression->adFormat},
                                                {"value", revenue},
                                                {"currency", std::string("USD")}});
    if (m_debugLogsOn) Log::Info("[Vornhill] Insights Revenue logged " + AnalyticsParams::ValueText(revenue));
}
