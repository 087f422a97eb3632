#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class TermsAndPrivacyPolicyFlow;

namespace Engine {
class GameObject;
}

// Stand-in for the advert facade: only its start-up. One instance lives on the
// persistent publisher object; when it starts it runs the consent-and-terms
// flow of the same object and, on acceptance, counts as initialised, which is
// what the loading screen waits for (Ready). Showing adverts is not built.
class AdsManager : public Engine::Component {
public:
    bool m_initializeOnStart = true;

    static inline Engine::Event<> e_onAdsManagerInitialized;

    static bool Exist() { return m_instance.IsValid(); }
    // An instance exists and its initialisation finished. Never fails.
    static bool Ready();
    static AdsManager* Instance();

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
    static inline Engine::Ref<AdsManager> m_instance;
};

// The persistent publisher object of the first scene: the consent flow and
// the advert facade, in that order, kept across scene loads.
Engine::GameObject* CreatePublisherObject();
