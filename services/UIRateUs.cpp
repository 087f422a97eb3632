/*
 * Builds the rate-us popup in code as a registered template and connects its three buttons to
 * answers supplied by the caller. Toggle is the way in: it attaches the answers and shows the
 * popup, or detaches them and closes it. The attached callbacks are kept in the panel, because
 * detaching needs the same delegates again.
 */
#include "services/UIRateUs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/UiBuilder.h"

using namespace Engine;

namespace WickerTools {

namespace {

// Layout in canvas units (1080 x 1920 reference).
constexpr Vector2 kPanelSize{900, 760};
// Measured from the window's top edge, where the header is anchored; the body and the answers are
// measured from the window's centre.
constexpr Vector2 kHeaderPos{0, -30};
constexpr Vector2 kHeaderSize{820, 150};
constexpr Vector2 kBodyPos{0, 60};
constexpr Vector2 kBodySize{780, 300};
constexpr Vector2 kAnswerSize{360, 140};
// The answers sit at +200 and -200, 400 apart; at 360 wide they leave a gap of 40.
constexpr float kAnswerX = 200;
constexpr float kAnswerY = -250;
constexpr Vector2 kCloseSize{110, 110};
constexpr float kTitleFont = 64;
constexpr float kBodyFont = 48;
constexpr float kAnswerFont = 60;

const Color kInk = Color::FromRgba8(0x3A, 0x2E, 0x24);

constexpr const char* kTitle = "Enjoying Wicker?";
constexpr const char* kBody = "If you like defending your castle, please take a moment to rate the game. Thank you!";

// Fills the root it is given. The panel component is added before its buttons exist, so its
// references are set one by one as the parts are made.
void Build(GameObject& root) {
    using namespace UiBuilder;
    RectTransform::Of(root).Stretch();
    auto* panel = root.AddComponent<UIRateUs>();
    GameObject* dim = Fill(root, "Background");
    auto* bg = dim->AddComponent<Image>();
    bg->SetSprite("overlay_dim");
    bg->SetColor(Color::Black());
    panel->Background = bg;
    // The window is a sibling of the dimmed background, not its child, so scaling or fading the
    // content leaves the background alone.
    Image* window = Picture(root, "Content", "window_background", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    GameObject& content = window->gameObject();
    panel->ScalableRect = &RectTransform::Of(content);
    panel->InnerCGroup = content.AddComponent<CanvasGroup>();
    GameObject& header = Picture(content, "Header", "window_header", {0.5f, 1}, kHeaderPos, kHeaderSize)->gameObject();
    Label(header, "Title", kTitle, kTitleFont, {0.5f, 0.5f}, {0, 0}, {kHeaderSize.x - 40, kHeaderSize.y - 10});
    TextLabel* body = Label(content, "Text", kBody, kBodyFont, {0.5f, 0.5f}, kBodyPos, kBodySize, kInk);
    body->SetWordWrapping(true);
    const ButtonLook yes{"button_green", "button_disabled", "button_pressed", "Rate now", kAnswerFont};
    // Qualified because Engine also has a Button and both namespaces are open here.
    panel->YesButton = UiBuilder::Button(content, "Yes", yes, {0.5f, 0.5f}, {kAnswerX, kAnswerY}, kAnswerSize)->_button;
    const ButtonLook no{"button_blue", "button_disabled", "button_pressed", "Later", kAnswerFont};
    panel->NoButton = UiBuilder::Button(content, "No", no, {0.5f, 0.5f}, {-kAnswerX, kAnswerY}, kAnswerSize)->_button;
    const ButtonLook close{"button_close", "button_close", "button_pressed", "", kAnswerFont};
    panel->CloseButton = UiBuilder::Button(content, "Close", close, {1, 1}, {-10, -10}, kCloseSize)->_button;
}

}  // namespace

// May be called repeatedly: once the name is taken, further calls do nothing.
void UIRateUs::RegisterTemplate(Runtime& runtime) {
    if (!runtime.HasTemplate(kTemplate)) runtime.RegisterTemplate(std::string(kTemplate), Build);
}

// When turning off, the passed callbacks are ignored and the stored ones are detached, so empty
// ones will do. Turn it off before attaching new answers, since only the latest set is remembered.
void UIRateUs::ToggleListeners(bool on, Callback yes, Callback no, Callback close) {
    auto apply = [](Engine::Button* button, Callback& current, Callback next, bool add) {
        if (add) {
            current = std::move(next);
            if (button && current) button->onClick += current;
        } else {
            if (button && current) button->onClick -= current;
            // Cleared so that turning off a second time finds nothing to remove.
            current = {};
        }
    };
    apply(YesButton.Get(), CurrentYesCallback, std::move(yes), on);
    apply(NoButton.Get(), CurrentNoCallback, std::move(no), on);
    apply(CloseButton.Get(), CurrentCloseCallback, std::move(close), on);
}

void UIRateUs::Toggle(bool show, Callback yes, Callback no, Callback close) {
    // Comes before Close, so the answers are detached while the buttons still exist; this popup is
    // deleted on closing.
    ToggleListeners(show, std::move(yes), std::move(no), std::move(close));
    if (show)
        Show();
    else
        Close();
}

}  // namespace WickerTools
