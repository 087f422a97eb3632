#pragma once

#include "items/stowline/InventoryUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Stowline {

// Beside an InventoryUI: a modifier of that view's look. Started and enabled
// it targets the view on its own object.
class BaseUIModifier : public Engine::Component {
public:
    Engine::Ref<InventoryUI> target;

    void Start() override { TakeOwnView(); }
    void OnEnable() override { TakeOwnView(); }
    InventoryUI* GetTarget() const { return target.Get(); }
    InventoryUI* GetOriginalTarget() const { return OriginalTarget.Get(); }
    InventoryUI* SetTarget(InventoryUI* _target) {
        target = Engine::Ref<InventoryUI>(_target);
        return _target;
    }

private:
    void TakeOwnView() {
        OriginalTarget = Engine::Ref<InventoryUI>(gameObject().GetComponent<InventoryUI>());
        target = OriginalTarget;
    }
    Engine::Ref<InventoryUI> OriginalTarget;
};

}  // namespace Stowline
