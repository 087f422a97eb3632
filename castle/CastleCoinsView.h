#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

// A second display of the castle's coin cycle (elsewhere on the screen): it
// mirrors the castle model every frame, and a tap on its coin collects.
class CastleCoinsView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _coinGenerator;
    Engine::Ref<Engine::GameObject> _timer, _coin;
    Engine::Ref<Engine::TextLabel> _coinAccumulated;
    Engine::Ref<Engine::GameObject> _fireFillMult;
    Engine::Sprite _spriteFillMult, _spriteFillNormal;
    Engine::Ref<Engine::GameObject> _coinHand;  // the tutorial's hand on the coin

    Engine::GameObject* coinHand() const { return _coinHand.Get(); }

    void Update() override;
    void GetCoin();
};
