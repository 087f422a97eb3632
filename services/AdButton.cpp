/*
 * Two button components that ask AdsManager for an advert when clicked and keep their button
 * disabled while it runs. Start hooks the click handler and OnDestroy removes it. A request that
 * returns OK leaves the button disabled until the advert's callback arrives; with another result
 * no callback will come, so OnClick enables the button itself.
 */
#include "services/AdButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Selectable.h"
#include "services/AdsManager.h"

#include <cmath>

using namespace Engine;

namespace {

// Hooks the button of the object; logs when there is none.
Button* HookButton(Component& owner, Ref<Button>& slot, Delegate<> handler) {
    Button* button = owner.GetComponent<Button>();
    // The slot is reset even when no button was found, so the later uses see null and skip their
    // work.
    slot.Reset(button);
    if (!button) {
        Log::Error("[Vornhill] Please add a Button component!");
        return nullptr;
    }
    button->onClick += handler;
    return button;
}

}  // namespace

void AdButton::Start() { HookButton(*this, m_myButton, {this, &AdButton::OnClick}); }

void AdButton::OnDestroy() {
    if (Button* button = m_myButton.Get()) button->onClick -= Delegate<>(this, &AdButton::OnClick);
}

void AdButton::OnClick() {
    // Disabled before the request, since a callback that came during the call would otherwise be
    // undone by a later disable.
    if (Button* button = m_myButton.Get()) button->SetInteractable(false);
    // The callback may run after this component is destroyed; the Ref then gives null and the
    // answer is dropped, where a captured this would dangle.
    Ref<AdButton> self(this);
    const auto result = AdsManager::ShowRewarded(
        &gameObject(),
        [self](bool rewarded) {
            if (AdButton* live = self.Get()) live->OnFinish(rewarded);
        },
        m_placement);
    if (result == AdsManager::EResultCode::OK) return;
    Log::Info("[Vornhill] Ad has not been loaded yet");
    if (Button* button = m_myButton.Get()) button->SetInteractable(true);
}

void AdButton::OnFinish(bool rewarded) {
    Log::Info(rewarded ? "[Vornhill] Give reward to user!"
                       : "[Vornhill] User closed rewarded ad before it was finished");
    if (Button* button = m_myButton.Get()) button->SetInteractable(true);
}

void InterstitialButton::Start() { HookButton(*this, m_myButton, {this, &InterstitialButton::OnClick}); }

void InterstitialButton::OnDestroy() {
    if (Button* button = m_myButton.Get()) button->onClick -= Delegate<>(this, &InterstitialButton::OnClick);
}

void InterstitialButton::OnClick() {
    if (Button* button = m_myButton.Get()) button->SetInteractable(false);
    Ref<InterstitialButton> self(this);
    // AdsManager applies its pacing here, so a click may be turned down although an advert is
    // loaded.
    const auto result = AdsManager::ShowInter(
        &gameObject(),
        [self](bool shown) {
            if (InterstitialButton* live = self.Get()) live->OnDismissed(shown);
        },
        "inter_placement");
    switch (result) {
        case AdsManager::EResultCode::OK:
            Log::Info("[Vornhill] Inter was shown");
            return;
        case AdsManager::EResultCode::NOT_LOADED:
            Log::Info("[Vornhill] Ad has not been loaded yet");
            break;
        case AdsManager::EResultCode::ON_COOLDOWN:
            // Rounded up so that the wait is not understated: 12.3 seconds left is logged as 13.
            Log::Info("[Vornhill] Cooldown for ad has not finished! Can show inter in " +
                      std::to_string(static_cast<int>(std::ceil(AdsManager::CooldownLeft()))) + " seconds");
            break;
        case AdsManager::EResultCode::ADS_FREE:
            Log::Info("[Vornhill] Interstitials are switched off");
            break;
        // Nothing is logged here because ShowInter has already logged the missing manager.
        case AdsManager::EResultCode::ERROR:
            break;
    }
    if (Button* button = m_myButton.Get()) button->SetInteractable(true);
}

// Also runs with false after a display failure, so the button comes back either way.
void InterstitialButton::OnDismissed(bool /*shown*/) {
    Log::Info("[Vornhill] User dismissed the interstitial ad");
    if (Button* button = m_myButton.Get()) button->SetInteractable(true);
}
