#pragma once

#include "items/Item.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The authored item content of the run: every item asset, the groups (group
// id 0 holds all items; the others are the inventory tabs, id = tab) and the
// one bonus table. Read from data/items/ on first use and kept; bad rows are
// logged with file and line and skipped, so a broken file gives fewer items,
// never a crash.
class ItemCatalogue {
public:
    struct Sources {
        std::string items, images, bonuses, groups;
    };
    static constexpr const char* kItemsFile = "items/items.csv";
    static constexpr const char* kImagesFile = "items/item_images.csv";
    static constexpr const char* kBonusesFile = "items/item_bonuses.csv";
    static constexpr const char* kGroupsFile = "items/item_groups.csv";

    // CSV texts of the four tables; `where` names them in log lines.
    static std::unique_ptr<ItemCatalogue> Parse(const Sources& texts, const std::string& where = "items");
    // The one read from data/items/ (or the one installed by Install).
    static ItemCatalogue& Shared();
    // Replaces the shared catalogue (tests); nullptr goes back to data/items/.
    static void Install(std::unique_ptr<ItemCatalogue> catalogue);

    const std::vector<std::unique_ptr<Stowline::Item>>& Items() const { return _items; }
    // The all-items group (id 0); an empty group when none was authored.
    Stowline::ItemGroup& AllItems();
    // The group with this id, or nullptr.
    Stowline::ItemGroup* Group(int id);
    const std::vector<std::unique_ptr<Stowline::ItemGroup>>& Groups() const { return _groups; }
    ItemBonusProvider& BonusProvider() { return _bonusProvider; }
    // The asset of an item string's name part, from the all-items group.
    Stowline::Item* GetItem(std::string_view itemString);

private:
    std::vector<std::unique_ptr<Stowline::Item>> _items;
    std::vector<std::unique_ptr<Stowline::ItemGroup>> _groups;
    ItemBonusProvider _bonusProvider;
    Stowline::ItemGroup _empty;
};
