#pragma once

#include "items/ItemBonus.h"

#include <functional>
#include <string_view>
#include <vector>

// The authored table of item bonuses, one per game. Lookups scan the list in
// order and take the first entry whose item's `itemName` equals the name part
// of an item string exactly. A value carries the castle-wide bonus of its
// kind, which the castle supplies through Hooks(); unset, it is 0.
class ItemBonusProvider {
public:
    std::vector<ItemBonus> itemsList;

    const ItemBonus* Get(std::string_view name) const;
    const ItemBonus* Get(const Stowline::Item* name) const;
    // The bonus of an item string: the first entry's value at the grade plus
    // the castle bonus of the entry's kind; 0 for "", an unknown name or a
    // grade outside 0 to 6.
    int GetValue(std::string_view name) const;
    // The same, counting only an entry of that kind.
    int GetValue(std::string_view name, HeroBonusType heroBonusType) const;
    // The skeleton look of an item string; 1 for "" or an unknown name.
    int GetIndex(std::string_view name) const;
    // levelReq at the grade; 1 (logged) for an item without an entry or a
    // grade outside 0 to 6.
    int GetMinLevel(const Stowline::Item* name, int rarity) const;

    // What the castle adds to every item value of a kind.
    struct CastleBonusHooks {
        std::function<int()> bonusDmg;
        std::function<int()> bonusHp;
    };
    static CastleBonusHooks& Hooks();

private:
    int ValueOf(const ItemBonus* entry, int grade) const;
};
