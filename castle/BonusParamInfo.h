#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

// A stat value of the item card: the value ("--" for none) with an up or a
// down arrow and a background that marks a rise.
class BonusParamInfo : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _up, _down;
    Engine::Ref<Engine::TextLabel> _value;
    Engine::Sprite _backUp, _backSame;

    void Init(int value, int arrow);
};
