/*
 * Assembles a progress bar from Engine UI parts and keeps its fill, label and listeners in step
 * with one pair of numbers. Init and AddValue change the numbers and then go through SetValue,
 * which redraws first and raises onChange last, so listeners run against an up-to-date bar. Build
 * only creates and links the parts; the bar starts at "0/0" and needs Init for its real numbers.
 */
#include "meta/StatusBar.h"

#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "shell/ui/UiBuilder.h"

#include <algorithm>

void StatusBar::Init(int max, int value) {
    _max = max;
    _value = value;
    SetValue();
}

void StatusBar::AddValue() {
    if (_value == _max) return;
    ++_value;
    SetValue();
}

void StatusBar::SetValue() {
    const bool full = _value >= _max;
    // Dividing only by a positive _max keeps the fill defined: 3 of 4 gives 0.75, and a _max of 0
    // gives 1.
    if (Engine::Image* fill = _fill.Get())
        fill->SetFillAmount(_max > 0 ? 1.0f / static_cast<float>(_max) * static_cast<float>(_value) : 1.0f);
    if (Engine::TextLabel* label = _labelAmount.Get())
        label->SetText(Engine::CompositeFormat::Format("{0}/{1}", std::min(_value, _max), _max));
    onChange.Invoke(full);
}

StatusBar* StatusBar::Build(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                            Engine::Vector2 pos, Engine::Vector2 size, float fontSize) {
    Engine::GameObject* root = UiBuilder::Node(parent, name, anchor, pos, size);
    root->AddComponent<Engine::Image>()->SetSprite("status_bar/back");
    auto* bar = root->AddComponent<StatusBar>();
    Engine::Image* fill = UiBuilder::Picture(*root, "Fill", "status_bar/fill", {0.5f, 0.5f}, {0, 0}, size);
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    bar->_fill = fill;
    Engine::TextLabel* label =
        UiBuilder::Label(*root, "Amount", "0/0", fontSize, {0.5f, 0.5f}, {0, 0}, size, Engine::Color::White());
    label->raycastTarget = false;
    bar->_labelAmount = label;
    return bar;
}
