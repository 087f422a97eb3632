#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

// The stat value of the item card: a number ("--" for 0) with an up or down
// arrow against what is worn now. Items are its lowest user, so it lives
// here; the castle's building windows may use it too.
class BonusParamInfo : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _up;
    Engine::Ref<Engine::GameObject> _down;
    Engine::Ref<Engine::TextLabel> _value;
    Engine::Sprite _backUp;
    Engine::Sprite _backSame;

    // arrow > 0 up (and the _backUp picture), < 0 down, 0 none.
    void Init(int value, int arrow);
};
