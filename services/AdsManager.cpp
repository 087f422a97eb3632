/*
 * Sets up the single advert manager and builds the persistent objects around it. Awake claims the
 * static instance and finds the components beside it; Start then runs the terms flow, whose answer
 * leads to OnTermsAccepted and Initialize. Initialize picks the pacing record, starts mediation,
 * hooks its events and only then sets the ready flag that other code polls. The handlers hooked
 * here end the shows, so OnDestroy has to remove the same set.
 */
#include "services/AdsManager.h"

#include "kit/Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/ConsentService.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/InAppReview.h"
#include "platform/device/MediationService.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/WebRequest.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AFAttributionSetup.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsMediatorManager.h"
#include "services/AttributionComp.h"
#include "services/GameNotificationsManager.h"
#include "services/InsightsComp.h"
#include "services/MediationComp.h"
#include "services/MetricsComp.h"
#include "services/NotificationManager.h"
#include "services/PlaytimeDataSaver.h"
#include "services/TermsAndPrivacyPolicyFlow.h"

using namespace Engine;

bool AdsManager::Ready() {
    const AdsManager* live = m_instance.Get();
    return live && live->m_ready;
}

AdsManager* AdsManager::Instance() {
    if (!Exist()) {
        Log::Error("[Vornhill] AdsManager wasn't created yet!");
        // An object made here carries no MediationComp and no terms flow, so requests for adverts
        // on it answer NOT_LOADED at best.
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    return m_instance.Get();
}

void AdsManager::Awake() {
    // The first instance stays; a later copy destroys its whole object and returns before it
    // touches the shared reference.
    if (Exist() && m_instance.Get() != this) {
        Object::Destroy(&gameObject());
        Log::Error("[Vornhill] Two AdsManagers at the same time!");
        return;
    }
    m_instance.Reset(this);
    Object::DontDestroyOnLoad(&gameObject());
    m_mediationComp.Reset(GetComponent<MediationComp>());
    PlaytimeDataSaver* saver = GetComponent<PlaytimeDataSaver>();
    // Pacing needs the play-time tracker, so one is added when the object was put together without
    // it.
    m_playtimeDataSaver.Reset(saver ? saver : gameObject().AddComponent<PlaytimeDataSaver>());
}

void AdsManager::Start() {
    // A rejected copy may still get its Start before it is gone; the instance check keeps it from
    // running a second terms flow.
    if (m_instance.Get() == this && m_initializeOnStart) StartInitialization();
}

void AdsManager::OnDestroy() {
    if (m_termsFlow) m_termsFlow->e_onTermsAccepted.Remove({this, &AdsManager::OnTermsAccepted});
    if (MediationComp* m = m_mediationComp.Get()) {
        m->e_onFinishAds -= {this, &AdsManager::OnFinishAds};
        m->e_onInterDismissed -= {this, &AdsManager::OnInterDismissed};
        m->e_onDisplayAdError -= {this, &AdsManager::OnDisplayError};
        m->e_onAdLoaded -= {this, &AdsManager::OnAdLoaded};
        m->e_onBannerAdLoaded -= {this, &AdsManager::OnBannerLoaded};
    }
    // A rejected copy, or a manager already replaced, must not clear the reference to the live
    // one.
    if (m_instance.Get() == this) m_instance.Reset();
}

void AdsManager::StartInitialization() {
    if (m_ready) return;
    m_termsFlow.Reset(GetComponent<TermsAndPrivacyPolicyFlow>());
    if (!m_termsFlow) {
        // No consent gate on this object: nothing to wait for.
        Initialize();
        return;
    }
    // Subscribed before the flow starts, so an answer given during StartFlow is not missed.
    m_termsFlow->e_onTermsAccepted.Add({this, &AdsManager::OnTermsAccepted});
    m_termsFlow->StartFlow();
}

void AdsManager::OnTermsAccepted(bool consent) {
    // Removed first, so a repeated answer from the flow does not run these steps again.
    if (m_termsFlow) m_termsFlow->e_onTermsAccepted.Remove({this, &AdsManager::OnTermsAccepted});
    if (m_debugLogsOn) Log::Warning(std::string("ON TERMS AND ATT FLOW RESULT: ") + (consent ? "True" : "False"));
    // The consent is passed on before Initialize, so that mediation starts with the player's
    // choice already set.
    MediationService::SetHasUserConsent(consent);
    InsightsComp::SetConsentValues(consent);
    Initialize();
    AnalyticsManager* analytics = AnalyticsManager::Exist() ? AnalyticsManager::Instance() : nullptr;
    if (analytics && analytics->m_useAutoInit)
        analytics->Init();
    else
        Log::Error("[Vornhill] Error in initializing Analytics! It doesn't exist on Scene!");
}

bool AdsManager::IsGDPR() {
    const auto status = ConsentService::GetPrivacyOptionsRequirementStatus();
    Log::Warning(std::string("[Vornhill] UMP requirement status: ") + ToString(status));
    return status == ConsentService::PrivacyOptionsStatus::Required;
}

void AdsManager::UpdateInstallDate(std::int64_t utcTicks) {
    AdsManager* live = m_instance.Get();
    PlaytimeDataSaver* tracker = live ? live->m_playtimeDataSaver.Get() : nullptr;
    // Does nothing when the manager, its tracker or the tracker's data is absent.
    if (PlaytimeData* data = tracker ? tracker->Data() : nullptr) data->installDate = utcTicks;
}

void AdsManager::ShowCMPFlow() {
    if (!Ready()) return;
    ConsentService::ShowPrivacyOptionsForm([](std::optional<ConsentService::FormError> error) {
        if (error) Log::Error("OnPrivacyOptionsFormDissmissed error: " + error->message);
    });
}

void AdsManager::Initialize() {
    if (m_ready) return;
    // The authored record is only a candidate: the stored entry with the highest source replaces
    // it, and on a first run with nothing stored the authored one is saved and used.
    m_icd = AFAttributionSetup::GetPrioritizedICDData(m_icd);
    DebugLogCurrentInterConditions();
    // With no show yet, the pause between interstitials counts from clock time 0: a pause of 90
    // ends at 90.
    m_lastVideoAdShown = 0;
    LoadVornhillCustomSettings(m_vornhillSettings);
    if (MediationComp* m = m_mediationComp.Get()) {
        m->Init(m_vornhillSettings);
        m->e_onFinishAds += {this, &AdsManager::OnFinishAds};
        m->e_onInterDismissed += {this, &AdsManager::OnInterDismissed};
        m->e_onDisplayAdError += {this, &AdsManager::OnDisplayError};
        m->e_onAdLoaded += {this, &AdsManager::OnAdLoaded};
        m->e_onBannerAdLoaded += {this, &AdsManager::OnBannerLoaded};
    }
    // Set before the event, so a listener that asks Ready() gets true.
    m_ready = true;
    e_onAdsManagerInitialized.Invoke();
}

GameObject* CreateAnalyticsObject() {
    GameObject* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<MetricsComp>();
    analytics->AddComponent<AnalyticsManager>();
    analytics->AddComponent<InsightsComp>();
    analytics->AddComponent<AttributionComp>();
    return analytics;
}

GameObject* CreatePublisherObject() {
    // Addresses the game opens go to the device's browser (an argument vector, never a shell).
    WickerTools::Utils::SetUrlOpener([](const std::string& url) { DeviceUrl::Open(url); });
    CreateAnalyticsObject();
    GameObject* go = GameObject::Create("Publisher");
    // AdsManager is added last because it looks up the other three with GetComponent. If its Awake
    // ran before they were there, it would hold no mediation and add a second play-time tracker.
    go->AddComponent<TermsAndPrivacyPolicyFlow>();
    go->AddComponent<PlaytimeDataSaver>();
    go->AddComponent<MediationComp>();
    go->AddComponent<AdsManager>();
    GameObject* notifications = GameObject::Create("Notifications");
    notifications->AddComponent<WickerTools::GameNotificationsManager>();
    notifications->AddComponent<NotificationManager>();
    return go;
}

void AddServicesSceneObjects() {
    // A level started on its own (no first scene before it) still reports.
    if (!AnalyticsManager::Exist()) CreateAnalyticsObject();
    GameObject::Create("AnalyticsMediatorManager")->AddComponent<AnalyticsMediatorManager>();
}
