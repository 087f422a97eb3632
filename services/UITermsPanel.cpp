/*
 * Builds the terms panel in code as a template and handles its clicks. The buttons are connected
 * when the panel starts and disconnected when it is destroyed, both through Hook. Accept tells the
 * listeners first and then destroys the panel, while the two link buttons share one handler and
 * leave it standing.
 */
#include "services/UITermsPanel.h"

#include "kit/Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UiBuilder.h"

using namespace Engine;

namespace {

// Layout in canvas units (1080 x 1920 reference).
constexpr Vector2 kPanelSize{940, 1240};
// Measured from the window's top edge; the body, links and Accept button are placed from its
// centre.
constexpr Vector2 kHeaderPos{0, -30};
constexpr Vector2 kHeaderSize{860, 150};
constexpr Vector2 kBodyPos{0, 105};
constexpr Vector2 kBodySize{820, 620};
constexpr Vector2 kLinkSize{380, 110};
constexpr float kLinkY = -290;
// The links' centres are 400 apart and each is 380 wide, which leaves a gap of 20.
constexpr float kLinkX = 200;
constexpr Vector2 kAcceptPos{0, -465};
constexpr Vector2 kAcceptSize{520, 150};
constexpr float kTitleFont = 68;
constexpr float kBodyFont = 46;
constexpr float kLinkFont = 40;
constexpr float kAcceptFont = 64;

const Color kInk = Color::FromRgba8(0x3A, 0x2E, 0x24);

constexpr const char* kTitle = "Terms and Privacy";
constexpr const char* kBody =
    "Welcome to Wicker!\n\nBefore you play, please read our Terms of Use and our Privacy Policy. They explain "
    "how the game and its partners use data to show adverts and to make the game better.\n\nTap Accept to agree "
    "and start playing.";
// One page covers both documents, so both link buttons open it.
constexpr const char* kLink = "https://example.com/wicker/privacy-and-terms";

void Build(GameObject& root) {
    using namespace UiBuilder;
    RectTransform::Of(root).Stretch();
    auto* panel = root.AddComponent<UITermsPanel>();
    panel->PrivacyLink = kLink;
    // Made before the window, so that it is drawn behind it.
    Fill(root, "Dim")->AddComponent<Image>()->SetSprite("overlay_dim");
    GameObject& window = Picture(root, "Panel", "window_background", {0.5f, 0.5f}, {0, 0}, kPanelSize)->gameObject();
    GameObject& header = Picture(window, "Header", "window_header", {0.5f, 1}, kHeaderPos, kHeaderSize)->gameObject();
    Label(header, "Title", kTitle, kTitleFont, {0.5f, 0.5f}, {0, 0}, {kHeaderSize.x - 40, kHeaderSize.y - 10});
    TextLabel* body = Label(window, "Text", kBody, kBodyFont, {0.5f, 0.5f}, kBodyPos, kBodySize, kInk);
    body->SetWordWrapping(true);
    body->SetAlignment(TextAlignment::Top);
    const ButtonLook link{"button_blue", "button_disabled", "button_pressed", "Privacy Policy", kLinkFont};
    panel->PrivacyButton =
        UiBuilder::Button(window, "Privacy", link, {0.5f, 0.5f}, {-kLinkX, kLinkY}, kLinkSize)->_button;
    // A copy of the privacy button's look; only the caption differs.
    ButtonLook terms = link;
    terms.caption = "Terms of Use";
    panel->TermsButton = UiBuilder::Button(window, "Terms", terms, {0.5f, 0.5f}, {kLinkX, kLinkY}, kLinkSize)->_button;
    const ButtonLook accept{"button_green", "button_disabled", "button_pressed", "Accept", kAcceptFont};
    panel->AcceptButton = UiBuilder::Button(window, "Accept", accept, {0.5f, 0.5f}, kAcceptPos, kAcceptSize)->_button;
}

}  // namespace

// Doesn't check whether the name is taken; the consent flow asks HasTemplate before it calls this.
void UITermsPanel::RegisterTemplate(Runtime& runtime, std::string_view name) {
    runtime.RegisterTemplate(std::string(name), Build);
}

void UITermsPanel::Start() {
    Hook(true);
    // Puts the panel last among its siblings, so it is drawn over whatever else shares its parent.
    transform().SetAsLastSibling();
}

void UITermsPanel::OnDestroy() { Hook(false); }

// Connects or disconnects all the buttons. Asking for the state it is already in does nothing, so
// a handler is never attached twice, and a panel destroyed before it started has nothing to undo.
void UITermsPanel::Hook(bool on) {
    // Hooked when started: the template wires the buttons after adding the panel.
    if (on == m_hooked) return;
    auto apply = [&](Button* button, void (UITermsPanel::*handler)()) {
        // A template may leave a button out; the others are still connected.
        if (!button) return;
        if (on)
            button->onClick += Delegate<>(this, handler);
        else
            button->onClick -= Delegate<>(this, handler);
    };
    apply(AcceptButton.Get(), &UITermsPanel::OnAcceptClick);
    apply(PrivacyButton.Get(), &UITermsPanel::OnPrivacyClick);
    apply(TermsButton.Get(), &UITermsPanel::OnPrivacyClick);
    m_hooked = on;
}

void UITermsPanel::OnAcceptClick() {
    // Raised before Hide, so listeners run while the panel still exists and can detach themselves
    // from it.
    e_onAcceptResult.Invoke();
    Hide();
}

void UITermsPanel::OnPrivacyClick() {
    // Without a link the buttons do nothing.
    if (!PrivacyLink.empty()) WickerTools::Utils::OpenURL(PrivacyLink);
}

// Destroys the whole game object; OnDestroy then disconnects the buttons.
void UITermsPanel::Hide() { Object::Destroy(&gameObject()); }
