/*
 * Judges item strings for a hero in layers: the name gives the slot, the bonus table the value and
 * minimum level, the item's rank the class. BetterItemOwned runs these over an inventory, and
 * Install puts it behind the shell's hook, where it asks for the shared catalogue afresh on each
 * call.
 */
#include "items/ItemRules.h"

#include "items/ItemBonus.h"
#include "items/ItemCatalogue.h"
#include "shell/EquipHints.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

int ItemRules::EquipSlot(std::string_view itemName) {
    // Tested before "Armor", so a name holding both, such as NecklaceArmor, goes to slot 2.
    if (itemName.find("Necklace") != std::string_view::npos) return 2;
    if (itemName.find("Armor") != std::string_view::npos) return 1;
    return 0;
}

bool ItemRules::MeetsLevel(ItemCatalogue& catalogue, const HeroData& hero, const Stowline::Item* item, int grade) {
    if (!item || !ItemBonus::IsGrade(grade) || !catalogue.BonusProvider().Get(item)) return false;
    // hero.level is stored one below the shown level: a requirement of 3 passes from a stored 2.
    return hero.level >= catalogue.BonusProvider().GetMinLevel(item, grade) - 1;
}

bool ItemRules::CanWear(ItemCatalogue& catalogue, const HeroData& hero, const Stowline::Item* item, int grade) {
    return MeetsLevel(catalogue, hero, item, grade) && (item->rank.empty() || item->rank == hero.rank);
}

bool ItemRules::BetterItemOwned(ItemCatalogue& catalogue, const HeroData& hero,
                                const std::vector<std::string>& inventory) {
    const ItemBonusProvider& bonuses = catalogue.BonusProvider();
    for (int slot : {1, 0, 2}) {
        std::string current = hero.Get(slot);
        bool found = false;
        for (const std::string& entry : inventory) {
            if (IsPotion(entry)) continue;
            const NameDur parts = Saver::GetNameDur(entry);
            if (EquipSlot(parts.name) != slot) continue;
            // Strictly better only, so a second copy of the worn item gives no hint.
            if (bonuses.GetValue(entry) <= bonuses.GetValue(current)) continue;
            if (!CanWear(catalogue, hero, catalogue.GetItem(entry), parts.dur)) continue;
            found = true;
            current = entry;
        }
        if (found) return true;
    }
    return false;
}

void ItemRules::Install() {
    EquipHints::Hooks().betterItemOwned = [](const HeroData& hero, const std::vector<std::string>& inventory) {
        return BetterItemOwned(ItemCatalogue::Shared(), hero, inventory);
    };
}

void ItemRules::Uninstall() { EquipHints::Hooks().betterItemOwned = nullptr; }
