/*
 * Builds the kit extras' object trees in code and registers a builder for each under its template
 * name. A UI builder receives a root object, places it, and adds components and, where needed,
 * child nodes through the small helpers at the top. Parts that the main component works with are
 * stored in its fields as they are created.
 */
#include "kit_extras/KitExtrasTemplates.h"

#include "kit/Utils.h"
#include "kit_extras/Configs.h"
#include "kit_extras/PopupPanel.h"
#include "kit_extras/UIButtonAnimation.h"
#include "kit_extras/UILoaderBetween.h"
#include "kit_extras/UIPopupMessage.h"
#include "kit_extras/UIResVFXAsync.h"
#include "kit_extras/UIResVFXBunchAsync.h"
#include "kit_extras/UIShowHideElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace WickerTools {

namespace {
using Engine::Vector2;

// Toast: a dark bar below the top edge that drops in from above.
constexpr Vector2 kToastPlace{0, -260};
constexpr Vector2 kToastSize{940, 150};
// Relative to the toast's root, which sits 260 below the top edge: 420 up puts the body 160 above
// that edge, out of view.
constexpr Vector2 kToastHidden{0, 420};
constexpr float kToastText = 52;
// Popup: a parchment window over a dimmed screen.
constexpr Vector2 kPopupSize{860, 620};
constexpr Vector2 kPopupTitle{0, 200};
constexpr Vector2 kPopupBody{0, 10};
constexpr Vector2 kPopupOk{0, -200};
constexpr Vector2 kCloseSize{110, 110};
constexpr float kPopupTitleText = 64;
constexpr float kPopupBodyText = 46;
// Icon of the reward burst.
constexpr Vector2 kIconSize{96, 96};

const Engine::Color kInk = Engine::Color::FromRgba8(0x3A, 0x2E, 0x24);

// The parent is set at creation, so the anchor and position that follow are relative to it.
Engine::GameObject* Node(Engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent.transform());
    Engine::RectTransform::Of(*go).Place(anchor, pos, size);
    return go;
}

Engine::Image* Picture(Engine::GameObject& go, const char* sprite) {
    auto* img = go.AddComponent<Engine::Image>();
    img->SetSprite(sprite);
    return img;
}

Engine::TextLabel* Label(Engine::GameObject& parent, const char* name, const char* text, float size, Vector2 pos,
                         Vector2 box, Engine::Color colour) {
    Engine::GameObject* go = Node(parent, name, {0.5f, 0.5f}, pos, box);
    auto* label = go->AddComponent<Engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetWordWrapping(true);
    label->SetColor(colour);
    // Text must not catch the pointer, or a button's own label would lie between the pointer and
    // the button's image.
    label->raycastTarget = false;
    return label;
}

Engine::Button* Button(Engine::GameObject& parent, const char* name, const char* sprite, const char* text,
                       Vector2 anchor, Vector2 pos, Vector2 size) {
    Engine::GameObject* go = Node(parent, name, anchor, pos, size);
    auto* img = Picture(*go, sprite);
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(img);
    go->AddComponent<UIButtonAnimation>();
    // The text must not be null: its first character is read, and an empty string gives a button
    // without a label.
    if (*text) Label(*go, "Text", text, 48, {0, 0}, size, Engine::Color::White());
    return button;
}

void BuildPopupMessage(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place({0.5f, 1}, kToastPlace, kToastSize);
    auto* message = root.AddComponent<UIPopupMessage>();
    // The root stays where it is and only the body slides, between two positions relative to the
    // root.
    Engine::GameObject* body = Node(root, "Body", {0.5f, 0.5f}, {0, 0}, kToastSize);
    // Neither the bar nor its label takes pointer hits, so the toast does not block what lies
    // under it.
    Picture(*body, "panel_dark")->raycastTarget = false;
    // The text box is 880 by 130, which is 60 narrower and 20 lower than the bar, to keep text off
    // its edges.
    message->Description =
        Label(*body, "Description", "", kToastText, {0, 0}, kToastSize - Vector2{60, 20}, Engine::Color::White());
    auto* she = body->AddComponent<UIShowHideElement>();
    she->bMove = true;
    she->HiddenPosition = kToastHidden;
    she->ShownPosition = {0, 0};
    she->Ease = Engine::Ease::OutBack;
    message->SHE = she;
}

void BuildResIcon(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place({0.5f, 0.5f}, {0, 0}, kIconSize);
    Picture(root, "coin")->raycastTarget = false;
    root.AddComponent<UIResVFXAsync>();
}

void BuildResBunch(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    // The container is given the icon's template name, not an object, so the icon has to be
    // registered under that same constant.
    root.AddComponent<UIResVFXBunchAsync>()->ResVFXAsyncAddressablePath = std::string(KitExtrasTemplates::kResIcon);
}

void BuildPopupPanel(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    auto* panel = root.AddComponent<PopupPanel>();
    Engine::GameObject* dim = Node(root, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretch replaces the zero size passed to Node, so the dimming covers the whole panel.
    Engine::RectTransform::Of(*dim).Stretch();
    auto* bg = Picture(*dim, "overlay_dim");
    bg->SetColor(Engine::Color::Black());
    panel->Background = bg;
    Engine::GameObject* content = Node(root, "Content", {0.5f, 0.5f}, {0, 0}, kPopupSize);
    Picture(*content, "window_background");
    // The panel gets the rect and canvas group of Content, not those of the root, so scaling or
    // fading them leaves the background alone.
    panel->ScalableRect = &Engine::RectTransform::Of(*content);
    panel->InnerCGroup = content->AddComponent<Engine::CanvasGroup>();
    // Title and Body start without text. Neither they nor Ok are stored in the panel's fields
    // here, so their node names are what identifies them in the tree.
    Label(*content, "Title", "", kPopupTitleText, kPopupTitle, {760, 110}, kInk);
    Label(*content, "Body", "", kPopupBodyText, kPopupBody, {760, 220}, kInk);
    Button(*content, "Ok", "button_green", "OK", {0.5f, 0.5f}, kPopupOk, {380, 120});
    // Anchored to the top right corner and moved 10 inwards on both axes; the empty text leaves
    // out the label.
    panel->CloseButton = Button(*content, "Close", "button_close", "", {1, 1}, {-10, -10}, kCloseSize);
}

void BuildLoader(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    // The fader starts fully transparent, although its black picture is already in place.
    group->alpha = 0;
    Picture(root, "overlay_dim")->SetColor(Engine::Color::Black());
    root.AddComponent<UILoaderBetween>()->m_canvasGroup = group;
}
}  // namespace

void KitExtrasTemplates::Register(Engine::Runtime& rt) {
    rt.RegisterTemplate(std::string(kPopupMessage), BuildPopupMessage);
    rt.RegisterTemplate(std::string(kResIcon), BuildResIcon);
    rt.RegisterTemplate(std::string(kResBunch), BuildResBunch);
    rt.RegisterTemplate(std::string(kPopupPanel), BuildPopupPanel);
    rt.RegisterTemplate(std::string(kLoader), BuildLoader);
    // The kit has its own constant for this name, so the build stops if the two drift apart.
    static_assert(kConfigs == Utils::kConfigTemplate);
    rt.RegisterTemplate(std::string(kConfigs), [](Engine::GameObject& root) { root.AddComponent<Configs>(); });
}

}  // namespace WickerTools
