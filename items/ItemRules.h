#pragma once

#include <string>
#include <string_view>
#include <vector>

struct HeroData;
class ItemCatalogue;
namespace Stowline {
class Item;
}

// The equipment rules of item strings: which slot an item goes to, whether a
// hero may put it on, and the equip hint behind HeroData::SetEquip. Values
// and levels come from the catalogue's bonus table.
class ItemRules {
public:
    // 2 (amulet) for a name containing "Necklace", else 1 (armor) for
    // "Armor", else 0 (weapon).
    static int EquipSlot(std::string_view itemName);
    static bool IsPotion(std::string_view itemString) { return itemString.find("Potion") != std::string_view::npos; }
    // The hero's shown level (saved level + 1) reaches the item's minimum level
    // at the grade; false for no item, a grade outside 0 to 6 or an item without
    // a bonus entry.
    static bool MeetsLevel(ItemCatalogue& catalogue, const HeroData& hero, const Stowline::Item* item, int grade);
    // MeetsLevel and the item's class is "" or the hero's.
    static bool CanWear(ItemCatalogue& catalogue, const HeroData& hero, const Stowline::Item* item, int grade);
    // Whether some entry of the inventory beats what the hero wears in its
    // slot (armor, then weapon, then amulet) and may be worn by the hero.
    static bool BetterItemOwned(ItemCatalogue& catalogue, const HeroData& hero,
                                const std::vector<std::string>& inventory);

    // Fills the shell's equip-hint hook with BetterItemOwned over the shared
    // catalogue; Uninstall empties it.
    static void Install();
    static void Uninstall();
};
