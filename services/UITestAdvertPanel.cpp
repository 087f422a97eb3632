/*
 * Shows a full-screen test advert and reports once whether it ran to its end. Open builds the
 * canvas and its parts, Update counts down in real time, and Finish closes the panel from either
 * the countdown or the Close button. The stored callback doubles as the "still running" mark:
 * whoever answers takes it out first, so the later paths find it empty and stop.
 */
#include "services/UITestAdvertPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/UiBuilder.h"

#include <cmath>

using namespace Engine;

namespace {

// Layout in canvas units (1080 x 1920 reference).
constexpr int kSortingOrder = 1000;
constexpr Vector2 kTitlePos{0, 180};
constexpr Vector2 kTitleSize{960, 160};
constexpr Vector2 kKindPos{0, 40};
constexpr Vector2 kCountdownPos{0, -140};
constexpr Vector2 kTextSize{960, 120};
// Measured from the top right corner, so negative values move the button inwards.
constexpr Vector2 kClosePos{-40, -40};
constexpr Vector2 kCloseSize{220, 110};
constexpr float kTitleFont = 96;
constexpr float kTextFont = 56;

}  // namespace

// Needs a callable done: with an empty one the panel counts as finished, so the countdown stands
// still and Close does nothing.
UITestAdvertPanel* UITestAdvertPanel::Open(const std::string& kind, double seconds, std::function<void(bool)> done) {
    using namespace UiBuilder;
    GameObject* root = GameObject::Create("TestAdvert");
    // A scene change during the advert must not remove the panel before it has answered.
    Object::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    RectTransform::Of(*root).Stretch();
    auto* panel = root->AddComponent<UITestAdvertPanel>();
    panel->m_left = seconds;
    panel->m_done = std::move(done);
    Fill(*root, "Backdrop")->AddComponent<Image>()->SetSprite("overlay_dim");
    Label(*root, "Title", "Test advert", kTitleFont, {0.5f, 0.5f}, kTitlePos, kTitleSize);
    Label(*root, "Kind", kind, kTextFont, {0.5f, 0.5f}, kKindPos, kTextSize);
    panel->Countdown = Label(*root, "Countdown", "", kTextFont, {0.5f, 0.5f}, kCountdownPos, kTextSize);
    const ButtonLook close{"button_blue", "button_disabled", "button_pressed", "Close", kTextFont};
    panel->CloseButton = UiBuilder::Button(*root, "Close", close, {1, 1}, kClosePos, kCloseSize)->_button;
    // Rounded up, so 4.2 s left reads as 5 and the text doesn't show 0 while time remains.
    panel->Countdown->SetText("Ends in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s");
    return panel;
}

// Connected here rather than on creation, because Open sets CloseButton only after adding the
// component.
void UITestAdvertPanel::Start() {
    if (Button* button = CloseButton.Get()) {
        button->onClick += Delegate<>(this, &UITestAdvertPanel::OnCloseClick);
        m_hooked = true;
    }
}

void UITestAdvertPanel::Update() {
    if (!m_done) return;
    // Unscaled, so the advert also runs out while the game is paused through its time scale.
    m_left -= static_cast<double>(Time::UnscaledDeltaTime());
    // The small margin absorbs rounding from adding up frame times; a remainder of 0.0000001 s
    // would otherwise cost one more frame.
    if (m_left <= 1e-6) {
        Finish(true);
        return;
    }
    if (TextLabel* label = Countdown.Get())
        label->SetText("Ends in " + std::to_string(static_cast<int>(std::ceil(m_left))) + " s");
}

void UITestAdvertPanel::Finish(bool completed) {
    if (!m_done) return;
    auto done = std::move(m_done);
    // A moved-from std::function isn't guaranteed to be empty, so it is cleared explicitly. This
    // happens before Destroy and the call, so neither OnDestroy nor a callback that comes back
    // here can answer twice.
    m_done = nullptr;
    Object::Destroy(&gameObject());
    done(completed);
}

void UITestAdvertPanel::OnDestroy() {
    if (m_hooked)
        if (Button* button = CloseButton.Get()) button->onClick -= Delegate<>(this, &UITestAdvertPanel::OnCloseClick);
    // Taken away before its end (never expected): counts as closed.
    if (!m_done) return;
    auto done = std::move(m_done);
    m_done = nullptr;
    done(false);
}
