#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

// The HUD's gem counter, as CoinsView.
class GemsView : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> _gemsTxt;
    int Points = 0;

    void Start() override;
    void Set(int scorePoints);
};
