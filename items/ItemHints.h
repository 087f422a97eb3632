#pragma once

#include "platform/core/Component.h"

// Placed in every level scene: while it lives the heroes' equip hints are
// computed with the item rules (ItemRules::Install).
class ItemHints : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};
