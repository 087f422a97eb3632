#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Engine {
class GameObject;
}

// A small progress bar with a "value/max" label: the shop's advert bonus
// cell, the quest rows and the quest chest bar use it. The fill shows
// value/max (full when max is 0 or less, never NaN) and onChange tells
// whether the bar is full after every change.
class StatusBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::TextLabel> _labelAmount;
    int _max = 0;
    int _value = 0;
    Engine::Event<bool> onChange;

    int Max() const { return _max; }
    int Value() const { return _value; }

    void Init(int max, int value);
    // One step up; nothing at the maximum.
    void AddValue();
    // Redraws the fill and the label and raises onChange.
    void SetValue();

    // A bar template under `parent`: a dark back, a filled image and the
    // centred label, placed like UiBuilder's nodes.
    static StatusBar* Build(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                            Engine::Vector2 pos, Engine::Vector2 size, float fontSize = 40);
};
