/*
 * Connects a settings button to the ads manager's consent form and switches its own object off
 * where privacy options don't apply. Hook may run from both Awake and Start, but connects only
 * once.
 */
#include "services/UIUMPSettingsButton.h"

#include "platform/core/GameObject.h"
#include "services/AdsManager.h"

using namespace Engine;

void UIUMPSettingsButton::Awake() {
    // A button assigned beforehand is kept; otherwise the one on this object is used.
    if (!m_button) m_button.Reset(GetComponent<Button>());
    Hook();
}

// A button wired after the component was added is hooked when it starts.
void UIUMPSettingsButton::Start() { Hook(); }

void UIUMPSettingsButton::Hook() {
    if (m_hooked || !m_button) return;
    m_button->onClick += Delegate<>(this, &UIUMPSettingsButton::OnClick);
    m_hooked = true;
}

void UIUMPSettingsButton::OnEnable() {
    if (!AdsManager::IsGDPR()) gameObject().SetActive(false);
}

void UIUMPSettingsButton::OnDestroy() {
    if (m_hooked && m_button) m_button->onClick -= Delegate<>(this, &UIUMPSettingsButton::OnClick);
}

void UIUMPSettingsButton::OnClick() { AdsManager::ShowCMPFlow(); }
