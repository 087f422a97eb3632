#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace NewDrag {

// A drop place: a release over it while an item is dragged moves the item's
// original parent under the slot, where the item was let go.
class Slot : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    bool isEntered = false;

    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void Update() override;
};

}  // namespace NewDrag
