#include "items/ItemAssetController.h"

#include <algorithm>

// Compares pointers, so a separate item with equal fields does not count.
bool ItemAssetController::ContainsWNull(const std::vector<Stowline::Item*>& items, const Stowline::Item* item) {
    return !item || std::find(items.begin(), items.end(), item) != items.end();
}
