#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "services/AdInfo.h"

#include <cstdint>
#include <optional>
#include <string>

class PlaytimeDataSaver;
class TermsAndPrivacyPolicyFlow;

namespace Engine {
class GameObject;
}

// The advert facade's start-up: one instance lives on the persistent
// publisher object; when it starts it runs the consent-and-terms flow of the
// same object and, on acceptance, passes the consent on, initialises the
// analytics facade and counts as initialised, which is what the loading
// screen waits for (Ready). Showing adverts is not built yet; its events are
// declared here for their listeners.
class AdsManager : public Engine::Component {
public:
    bool m_initializeOnStart = true;
    bool m_debugLogsOn = false;

    static inline Engine::Event<> e_onAdsManagerInitialized;
    static inline Engine::Event<EAdType> e_onNewAdLoaded;
    static inline Engine::Event<const std::optional<std::string>&, const std::optional<AdErrorInfo>&, EAdType,
                                const std::string&>
        e_onAdDisplayError;
    static inline Engine::Event<const AdInfo&> e_onAdShown;
    static inline Engine::Event<const AdInfo&> e_onAdAvailable;
    static inline Engine::Event<const AdInfo&> e_onAdStarted;
    static inline Engine::Event<> e_onBannerShown;

    static bool Exist() { return m_instance.IsValid(); }
    // An instance exists and its initialisation finished. Never fails.
    static bool Ready();
    static AdsManager* Instance();
    // The consent service reports privacy options as required for this player.
    static bool IsGDPR();
    // Once ready, opens the consent service's privacy options form.
    static void ShowCMPFlow();
    // The install date (UTC ticks) of the play-time record.
    static void UpdateInstallDate(std::int64_t utcTicks);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Runs the consent-and-terms flow; initialises on acceptance.
    void StartInitialization();

private:
    void OnTermsAccepted(bool consent);
    void Initialize();

    bool m_ready = false;
    Engine::Ref<TermsAndPrivacyPolicyFlow> m_termsFlow;
    Engine::Ref<PlaytimeDataSaver> m_playtimeDataSaver;
    static inline Engine::Ref<AdsManager> m_instance;
};

// The persistent publisher objects of the first scene, kept across scene
// loads: the analytics facade with its two services, then the consent flow,
// the play-time tracker and the advert facade. Returns the advert object.
Engine::GameObject* CreatePublisherObject();

// The publisher layer's objects of a level scene: the analytics vocabulary
// (the first one is kept across scene loads; later copies remove themselves).
void AddServicesSceneObjects();
