/*
 * Builds UI objects in code by stacking small steps: a placed or stretched child node, then a
 * picture or label on it, then a button made from a picture with a stretched label inside. Each
 * helper attaches its node to the given parent and returns the node or its main component, so
 * callers can go on adjusting it.
 */
#include "shell/ui/UiBuilder.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UiBuilder {

Engine::GameObject* Node(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                         Engine::Vector2 pos, Engine::Vector2 size) {
    auto* go = Engine::GameObject::Create(name, &parent.transform());
    Engine::RectTransform::Of(*go).Place(anchor, pos, size);
    return go;
}

Engine::GameObject* Fill(Engine::GameObject& parent, const std::string& name, float inset) {
    auto* go = Engine::GameObject::Create(name, &parent.transform());
    Engine::RectTransform::Of(*go).Stretch(inset, inset, inset, inset);
    return go;
}

Engine::Image* Picture(Engine::GameObject& parent, const std::string& name, const Engine::Sprite& sprite,
                       Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size) {
    auto* img = Node(parent, name, anchor, pos, size)->AddComponent<Engine::Image>();
    img->SetSprite(sprite);
    return img;
}

Engine::TextLabel* Label(Engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                         Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size, Engine::Color color) {
    auto* t = Node(parent, name, anchor, pos, size)->AddComponent<Engine::TextLabel>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    // Keeps the text from catching taps meant for whatever lies beneath it.
    t->raycastTarget = false;
    return t;
}

// The image, the engine button and the HButton share one object; only the caption sits on a child.
HButton* Button(Engine::GameObject& parent, const std::string& name, const ButtonLook& look, Engine::Vector2 anchor,
                Engine::Vector2 pos, Engine::Vector2 size) {
    Engine::Image* img = Picture(parent, name, look.normal, anchor, pos, size);
    Engine::GameObject& go = img->gameObject();
    auto* button = go.AddComponent<Engine::Button>();
    // Turns off the engine button's own visual transition, so it does not compete with the sprites
    // handed to HButton below.
    button->transition = Engine::Selectable::Transition::None;
    // The margin of 8 applies to every side, so a 200 x 80 button leaves 184 x 64 for the caption.
    Engine::GameObject* labelNode = Fill(go, "Label", 8);
    auto* label = labelNode->AddComponent<Engine::TextLabel>();
    label->SetFontSize(look.fontSize);
    label->raycastTarget = false;
    label->SetText(look.caption);
    auto* hb = go.AddComponent<HButton>();
    hb->_button = button;
    hb->_targetImage = img;
    hb->_normal = hb->_normalD = look.normal;
    hb->_disabled = look.disabled;
    hb->_pressed = look.pressed;
    hb->_label = label;
    hb->_labelText = look.caption;
    hb->_iconMaterial = img->material();
    return hb;
}

}  // namespace UiBuilder
