#pragma once

#include "platform/ui/Image.h"

namespace Stowline {
class Item;
}

// The picture lookups of the inventory view that every item window uses.
class InventoryUI {
public:
    // The picture of an item at a grade: "" for no item; its `sprite` when it
    // has no grade images; else the image of the smallest durability at or
    // above the grade, and the highest image when the grade lies above all.
    static Engine::Sprite GetNearestSprite(const Stowline::Item* item, int durability);
};
