#pragma once

#include "items/ToolTipInfo.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

// The picture of an item from `durability` (a grade) upwards.
struct DurabilityImage {
    std::string imageName;
    Engine::Sprite sprite;
    int durability = 0;
};

namespace Stowline {

// One authored item asset. Outside the inventory package an item travels as
// an item string: `itemName`, "|" and the grade 0 to 6. Assets are shared
// authored data that live for the whole run; only loading sorts them.
class Item {
public:
    virtual ~Item() = default;

    // The asset's own object name; no lookup by item string uses it.
    std::string name;
    std::string itemName;
    std::string itemNameShow;
    int id = 0;
    Engine::Sprite sprite;
    int maxAmount = 1;
    bool destroyOnUse = false;
    int useHowManyWhenUsed = 1;
    bool stackable = true;
    int durability = 6;
    bool hasDurability = true;
    bool showAmount = true;
    int minLevel = 0;     // authored, never read: the bonus table holds the levels
    std::string rank;     // the class that may wear it; "" for every class
    ToolTipInfo tooltip;  // left out of the comparison by value

    // Members the comparison by value leaves out.
    static inline const std::vector<std::string> dontValidate{"name"};

    const std::vector<DurabilityImage>& durabilityImages() const { return _durabilityImages; }
    // Sorts the list by durability, then keeps it.
    void SetDurabilityImages(std::vector<DurabilityImage> images);
    // Insertion sort by durability; equal durabilities keep their order.
    static std::vector<DurabilityImage>& SortDurabilityImages(std::vector<DurabilityImage>& list);

    // The minimum hero level (counted from 1) at a grade, from the authored
    // bonus table; the table logs and answers its default for an unknown item.
    int MinLevel(int rarity) const;

    // The loading hook: sorts the images, then OnEnableCallback.
    void OnEnable();
    virtual void OnEnableCallback() {}

    bool ValueEqual(const Item* second) const { return ValueEqual(this, second); }
    // Same run-time class and equal authored fields (not the object name, the
    // images or the tooltip).
    static bool ValueEqual(const Item* first, const Item* second);

private:
    std::vector<DurabilityImage> _durabilityImages;
};

}  // namespace Stowline
