#pragma once

#include "platform/ui/Image.h"
#include "shell/ui/CategoryShopType.h"

#include <cstdint>
#include <string>
#include <vector>

// Every good of the gem shop is priced in gems.
enum class ItemShopType : int32_t { HARD_CYRRENCY = 1 };
// The two styles of the discount badge.
enum class DiscountType : int32_t { TOP = 0, BOTTOM = 1 };

// One good of the shop (authored, inside a category). `_multiplier` is the
// chest card's "x" number, the seconds of castle income of a time rewind,
// the mana per level of a mana good or the count of a booster; `_amount` is
// a chest's kind 1..4.
struct ItemShopData {
    std::string _name;
    ItemShopType _itemType = ItemShopType::HARD_CYRRENCY;
    int _level = 0;
    std::string _header;
    std::string _subtitle;
    std::string _subtitleBillet;
    int _amount = 0;
    int _multiplier = 0;
    float _price = 0;
    Engine::Sprite _icon;
    int _discount = 0;
    Engine::Sprite _itemSprite;

    ItemShopType ItemType() const { return _itemType; }
    int Level() const { return _level; }
    const std::string& Header() const { return _header; }
    const std::string& Subtitle() const { return _subtitle; }
    const std::string& SubtitleBillet() const { return _subtitleBillet; }
    int Amount() const { return _amount; }
    int Multiplier() const { return _multiplier; }
    float Price() const { return _price; }
    const Engine::Sprite& Icon() const { return _icon; }
    int Discount() const { return _discount; }
    const Engine::Sprite& ItemSprite() const { return _itemSprite; }
};

// One block of the shop (authored); the types of a shop's categories are
// distinct. `_level` is not checked for the BONUS block.
struct CategoryShopData {
    CategoryShopType _categoryType = CategoryShopType::CHEST;
    std::string _header;
    Engine::Sprite _defaultItemSprite;
    std::vector<ItemShopData> _itemsData;
    int _level = 0;

    CategoryShopType CategoryType() const { return _categoryType; }
    const std::string& Header() const { return _header; }
    const Engine::Sprite& DefaultItemSprite() const { return _defaultItemSprite; }
    const std::vector<ItemShopData>& ItemsData() const { return _itemsData; }
    int Level() const { return _level; }
};

// The authored categories of the level scenes' shop, in block order.
namespace ShopCatalogue {
const std::vector<CategoryShopData>& Authored();
}
