/*
 * Holds the shop's authored goods as code. Good fills one record from positional arguments, and
 * MakeAuthored lists the categories in the order of their blocks. Authored builds that list on its
 * first call and returns the same one afterwards, so callers may keep references into it.
 */
#include "meta/ShopData.h"

namespace {

// Amount comes before multiplier and both are int, so swapping them still compiles. Chests pass
// their kind as the amount; the other goods pass 0.
ItemShopData Good(const char* name, int level, const char* header, const char* subtitle, int amount, int multiplier,
                  float price, const char* icon, const char* sprite, int discount = 0,
                  const char* subtitleBillet = "") {
    ItemShopData d;
    d._name = name;
    d._level = level;
    d._header = header;
    d._subtitle = subtitle;
    d._subtitleBillet = subtitleBillet;
    d._amount = amount;
    d._multiplier = multiplier;
    d._price = price;
    d._icon = icon;
    d._itemSprite = sprite;
    d._discount = discount;
    return d;
}

std::vector<CategoryShopData> MakeAuthored() {
    std::vector<CategoryShopData> shop;
    // The discount of 0 is spelled out only to reach the last parameter, the billet subtitle.
    shop.push_back({CategoryShopType::CHEST,
                    "Chests",
                    "chest/common",
                    {Good("ChestCommon", 0, "Common Chest", "", 1, 1, 10, "", "chest/common", 0, "Common"),
                     Good("ChestUncommon", 0, "Uncommon Chest", "", 2, 1, 25, "", "chest/uncommon", 0, "Uncommon"),
                     Good("ChestRare", 2, "Rare Chest", "", 3, 1, 50, "", "chest/rare", 0, "Rare"),
                     Good("ChestLegend", 4, "Legendary Chest", "", 4, 1, 100, "", "chest/legend", 0, "Legendary")},
                    0});
    // The header also identifies a booster, so its text can't be changed here alone. The packs of
    // ten have the discount already in the price: 3 kits cost 9, ten would cost 30, and 20% less
    // is 24; for potions 40 becomes 32.
    shop.push_back({CategoryShopType::BOOSTERS,
                    "Boosters",
                    "shop/booster",
                    {Good("Medical3", 0, "Medical Kit", "", 0, 3, 9, "", "shop/medical_kit"),
                     Good("Attack3", 0, "Potion of Swift Attack", "", 0, 3, 12, "", "shop/attack_potion"),
                     Good("Hp3", 0, "Health Potion", "", 0, 3, 12, "", "shop/hp_potion"),
                     Good("Medical10", 2, "Medical Kit", "", 0, 10, 24, "", "shop/medical_kit", 20),
                     Good("Attack10", 2, "Potion of Swift Attack", "", 0, 10, 32, "", "shop/attack_potion", 20),
                     Good("Hp10", 2, "Health Potion", "", 0, 10, 32, "", "shop/hp_potion", 20)},
                    0});
    // The multiplier and the subtitle state the same time and must change together: 30 x 60 =
    // 1800, 2 x 3600 = 7200, 8 x 3600 = 28800.
    shop.push_back({CategoryShopType::TIME_REWIND,
                    "Time Rewind",
                    "shop/time_rewind",
                    {Good("Rewind30m", 0, "Time Rewind", "30 Minutes", 0, 1800, 10, "", ""),
                     Good("Rewind2h", 0, "Time Rewind", "2 Hours", 0, 7200, 35, "", ""),
                     Good("Rewind8h", 1, "Time Rewind", "8 Hours", 0, 28800, 120, "", "")},
                    0});
    // The closing 1 is the category's level, so the block stays out at level index 0 although its
    // first good asks for no more than 0.
    shop.push_back({CategoryShopType::MANA,
                    "Power Mana",
                    "shop/mana",
                    {Good("ManaSmall", 0, "Power Mana", "", 0, 50, 15, "", ""),
                     Good("ManaBig", 1, "Power Mana", "Big Flask", 0, 200, 50, "", "")},
                    1});
    shop.push_back({CategoryShopType::BONUS, "Bonus", "", {}, 0});
    return shop;
}

}  // namespace

const std::vector<CategoryShopData>& ShopCatalogue::Authored() {
    static const std::vector<CategoryShopData> shop = MakeAuthored();
    return shop;
}
