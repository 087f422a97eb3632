/*
 * Builds the loot tables and looks them up by kind or, for the bonus chest, by position. Lookups
 * return pointers into the store's own vector, so they hold only while the store lives and its
 * list is unchanged.
 */
#include "meta/ChestStore.h"

#include "items/ItemCatalogue.h"
#include "platform/core/Log.h"

#include <string>

const Chest* ChestStore::Get(ChestType type) const {
    for (const Chest& c : _chests)
        if (c.chestType == type) return &c;
    Engine::Log::Error("ChestStore: no chest of kind " + std::to_string(static_cast<int>(type)));
    return nullptr;
}

const Chest* ChestStore::BonusChest() const {
    // The size is tested first, so the entry is never indexed in a store that is too short.
    if (_chests.size() <= kBonusChestEntry || _chests[kBonusChestEntry]._items.empty()) {
        Engine::Log::Error("ChestStore: no bonus chest entry with items");
        return nullptr;
    }
    return &_chests[kBonusChestEntry];
}

namespace {

struct Row {
    const char* item;
    int grade;
    int chance;
};

Chest Make(ChestType type, std::initializer_list<Row> rows) {
    Chest chest;
    chest.chestType = type;
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    for (const Row& r : rows) {
        // An item left out takes its weight with it, so the chest's weights then add up to less
        // than 100.
        if (Stowline::Item* item = catalogue.GetItem(r.item))
            chest._items.emplace_back(item, r.grade, r.chance);
        else
            Engine::Log::Warning(std::string("ChestStore: no item ") + r.item + " in the catalogue");
    }
    return chest;
}

// The order matters: the bonus chest must stay fifth. It is also of kind Common, so Get(Common)
// finds the plain chest only because that one comes first. Each table's weights add up to 100.
ChestStore MakeAuthored() {
    ChestStore store;
    store._chests.push_back(Make(ChestType::Common, {{"Sword2", 0, 40}, {"Armor2", 0, 40}, {"Necklace1", 0, 20}}));
    store._chests.push_back(
        Make(ChestType::Uncommon, {{"Sword2", 1, 30}, {"Armor2", 1, 30}, {"Bow2", 1, 20}, {"Necklace1", 1, 20}}));
    store._chests.push_back(
        Make(ChestType::Rare, {{"Sword3", 2, 30}, {"Armor3", 2, 30}, {"Bow2", 2, 20}, {"Necklace2", 2, 20}}));
    store._chests.push_back(
        Make(ChestType::Legend, {{"Sword3", 3, 30}, {"Armor3", 3, 30}, {"Necklace2", 4, 10}, {"Bow2", 3, 30}}));
    // The bonus chest: mostly plain items, now and then a better one.
    store._chests.push_back(
        Make(ChestType::Common,
             {{"Sword2", 0, 30}, {"Armor2", 0, 30}, {"Necklace1", 0, 20}, {"Sword2", 1, 10}, {"Armor2", 1, 10}}));
    return store;
}

}  // namespace

ChestStore ChestStore::Authored() { return MakeAuthored(); }
