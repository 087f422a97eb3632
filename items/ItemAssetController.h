#pragma once

#include <vector>

namespace Stowline {
class Item;
}

// Small helpers over lists of item assets.
class ItemAssetController {
public:
    // True for no item; else whether the list holds it.
    static bool ContainsWNull(const std::vector<Stowline::Item*>& items, const Stowline::Item* item);
};
