#include "items/InventoryUI.h"

#include "items/Item.h"

#include <limits>

Engine::Sprite InventoryUI::GetNearestSprite(const Stowline::Item* item, int durability) {
    if (!item) return {};
    const auto& images = item->durabilityImages();
    if (images.empty()) return item->sprite;
    // The list is sorted ascending; a grade above the last image takes the
    // last one (the highest), not the first.
    if (images.back().durability < durability) return images.back().sprite;
    size_t best = 0;
    long long bestDiff = std::numeric_limits<long long>::max();
    for (size_t i = images.size(); i-- > 0;) {
        const long long diff = static_cast<long long>(images[i].durability) - durability;
        if (diff < 0) break;
        if (diff < bestDiff) {
            bestDiff = diff;
            best = i;
        }
    }
    return images[best].sprite;
}
