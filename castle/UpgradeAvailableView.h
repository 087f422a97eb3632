#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The HUD's upgrade arrow: shown while some building is affordable; a tap
// opens the building list on the castle.
class UpgradeAvailableView : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _arrow;

    void Update() override;
    void Show(bool on);
    void Castle();
};
