#include "services/AdsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/TermsAndPrivacyPolicyFlow.h"

using namespace Engine;

bool AdsManager::Ready() {
    const AdsManager* live = m_instance.Get();
    return live && live->m_ready;
}

AdsManager* AdsManager::Instance() {
    if (!Exist()) {
        Log::Error("[Vornhill] AdsManager wasn't created yet!");
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    return m_instance.Get();
}

void AdsManager::Awake() {
    if (Exist() && m_instance.Get() != this) {
        Object::Destroy(&gameObject());
        Log::Error("[Vornhill] Two AdsManagers at the same time!");
        return;
    }
    m_instance.Reset(this);
    Object::DontDestroyOnLoad(&gameObject());
}

void AdsManager::Start() {
    if (m_instance.Get() == this && m_initializeOnStart) StartInitialization();
}

void AdsManager::OnDestroy() {
    if (m_termsFlow) m_termsFlow->e_onTermsAccepted.Remove({this, &AdsManager::OnTermsAccepted});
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
    m_termsFlow->e_onTermsAccepted.Add({this, &AdsManager::OnTermsAccepted});
    m_termsFlow->StartFlow();
}

void AdsManager::OnTermsAccepted(bool /*consent*/) {
    if (m_termsFlow) m_termsFlow->e_onTermsAccepted.Remove({this, &AdsManager::OnTermsAccepted});
    Initialize();
}

void AdsManager::Initialize() {
    if (m_ready) return;
    m_ready = true;
    e_onAdsManagerInitialized.Invoke();
}

GameObject* CreatePublisherObject() {
    GameObject* go = GameObject::Create("Publisher");
    go->AddComponent<TermsAndPrivacyPolicyFlow>();
    go->AddComponent<AdsManager>();
    return go;
}
