#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

// The HUD's coin counter: shows an amount in the short money text. The label
// is the text on the same object, taken when it starts (or set before).
class CoinsView : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> _coinsTxt;
    int Points = 0;

    void Start() override;
    void Set(int scorePoints);
};
