#pragma once

#include "platform/core/Component.h"

// Placed in every level scene: while it lives the heroes' equip hints are
// computed with the item rules (ItemRules::Install). Only the latest one
// takes the rules away again, so an old scene going after a new one has
// started leaves them in place.
class ItemHints : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline const ItemHints* s_latest = nullptr;  // identity only, never read through
};
