/*
 * Keeps each durability bar in step with its slot after the frame's updates: entries that no
 * longer fit are destroyed and erased, the others get fill, colour, place and size.
 */
#include "items/stowline/DurabilityBarModifier.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Stowline {

void DurabilityBarModifier::LateUpdate() {
    InventoryUI* view = GetTarget();
    Inventory* inv = view ? view->GetInventory() : nullptr;
    if (!inv) return;
    for (size_t k = 0; k < gos.size();) {
        const auto& [index, bar] = gos[k];
        const bool known = index >= 0 && index < inv->SlotAmount();
        Item* item = known ? (*inv)[index].item : nullptr;
        if (!item || !item->hasDurability || !bar || static_cast<size_t>(index) >= view->slots.size() ||
            !view->slots[static_cast<size_t>(index)]) {
            // The bar is a reference into gos, so it has to be destroyed before the erase
            // invalidates it.
            if (bar) Engine::Object::Destroy(bar.Get());
            gos.erase(gos.begin() + static_cast<std::ptrdiff_t>(k));
            // Entries already handled are simply set again to the same values.
            k = 0;  // start again from the first entry
            continue;
        }
        Engine::GameObject& slotView = *view->slots[static_cast<size_t>(index)];
        if (auto* image = bar->GetComponent<Engine::Image>()) {
            image->SetSprite({});
            const int max = item->durability;
            // Durability 3 of 6 fills 0.5; a maximum of 0 gives an empty bar in place of a
            // division by zero.
            image->material()->SetFloat(
                "_FillAmount",
                max != 0 ? static_cast<float>((*inv)[index].durability()) / static_cast<float>(max) : 0.f);
            image->material()->SetColor("_BackGroundColor", BackgroundColor);
        }
        auto& slotRect = Engine::RectTransform::Of(slotView);
        auto& barRect = Engine::RectTransform::Of(*bar);
        const Engine::Vector2 size = slotRect.Size();
        // The percentages scale the slot's own size, so 10 on a height of 200 gives 20.
        barRect.Place({0.5f, 0.5f}, slotRect.anchoredPosition() + offset,
                      {size.x * percentageX / 100.f, size.y * percentageY / 100.f});
        ++k;
    }
}

}  // namespace Stowline
