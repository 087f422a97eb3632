#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace Stowline {

// An item lying in the world after a drop: its picture and amount.
class DroppedItem : public Engine::Component {
public:
    void SetSprite(Engine::Sprite s) { sprite = std::move(s); }
    void SetAmount(int _amount) { amount = _amount; }
    const Engine::Sprite& GetSprite() const { return sprite; }
    int GetAmount() const { return amount; }
    // Logs "Pick Up" while the pointer lies on its rect.
    void Update() override;

private:
    Engine::Sprite sprite;
    int amount = 0;
};

}  // namespace Stowline
