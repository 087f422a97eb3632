/*
 * Builds the item data from four tables and holds the one shared copy. Parse reads groups, then
 * items, then images and bonuses, because each later table refers to rows of an earlier one by
 * name. A bad row is logged with its place and skipped, so one mistake does not lose the rest.
 * Shared() loads the files on first use unless Install has already supplied a catalogue, and
 * lookups by name go through group 0.
 */
#include "items/ItemCatalogue.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"
#include "shell/Saver.h"

#include <charconv>
#include <optional>
#include <sstream>

using Engine::GameDataTable;
using Engine::Log;

namespace {

// A static inside the function is created at the first call, so the slot is ready whenever it is
// first asked for.
std::unique_ptr<ItemCatalogue>& SharedSlot() {
    static std::unique_ptr<ItemCatalogue> slot;
    return slot;
}

std::string Where(const GameDataTable& t, int row) { return t.Source() + ":" + std::to_string(t.RowLine(row)); }

bool ParseBool(const std::string& text, bool fallback) {
    // The fallback covers an empty cell only; any other text than the three accepted spellings,
    // such as "yes", reads as false.
    if (text.empty()) return fallback;
    return text == "1" || text == "true" || text == "True";
}

// Seven whole numbers separated by ';'.
std::optional<std::array<int, ItemBonus::kGrades>> ParseGrades(const std::string& text) {
    std::array<int, ItemBonus::kGrades> out{};
    std::stringstream in(text);
    std::string part;
    size_t n = 0;
    while (std::getline(in, part, ';')) {
        // An eighth part rejects the text before it could be written past the array.
        if (n == out.size()) return std::nullopt;
        int v = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The number must fill the whole part: "12x", " 5" and an empty part between two
        // separators are all rejected. A single ';' after the seventh number is accepted, since
        // getline yields no further part for it.
        if (ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
        out[n++] = v;
    }
    if (n != out.size()) return std::nullopt;
    return out;
}

}  // namespace

std::unique_ptr<ItemCatalogue> ItemCatalogue::Parse(const Sources& texts, const std::string& where) {
    auto cat = std::make_unique<ItemCatalogue>();
    const GameDataTable groups = GameDataTable::Parse(texts.groups, "item_groups", where + "/item_groups.csv");
    for (int row = 0; row < groups.RowCount(); ++row) {
        auto g = std::make_unique<Stowline::ItemGroup>();
        g->strId = groups.GetString(row, "strId");
        g->id = groups.GetInt(row, "id");
        // The first group with an id wins. Ids must be unique because Group() looks them up, and
        // id 0 has the special role of holding all items.
        if (g->strId.empty() || cat->Group(g->id)) {
            Log::Warning(Where(groups, row) + ": group without a name or with a repeated id skipped");
            continue;
        }
        cat->_groups.push_back(std::move(g));
    }

    const GameDataTable items = GameDataTable::Parse(texts.items, "items", where + "/items.csv");
    for (int row = 0; row < items.RowCount(); ++row) {
        auto item = std::make_unique<Stowline::Item>();
        item->itemName = items.GetString(row, "itemName");
        // The '|' separates name and grade in an item string, so a name containing it could not be
        // found again after splitting.
        if (item->itemName.empty() || item->itemName.find('|') != std::string::npos ||
            cat->AllItems().GetItemWithItemName(item->itemName)) {
            Log::Warning(Where(items, row) + ": item without a usable or with a repeated name skipped");
            continue;
        }
        item->name = item->itemName;
        item->itemNameShow = items.GetOptionalString(row, "itemNameShow");
        item->id = items.GetInt(row, "id");
        item->rank = items.GetOptionalString(row, "rank");
        item->sprite = items.GetString(row, "sprite");
        // An empty cell means 99 here, not the default of 1 that a newly made Item has.
        item->maxAmount = items.TryGetInt(row, "maxAmount").value_or(99);
        item->stackable = ParseBool(items.GetOptionalString(row, "stackable"), true);
        item->durability = items.TryGetInt(row, "durability").value_or(6);
        item->hasDurability = ParseBool(items.GetOptionalString(row, "hasDurability"), true);
        // An unknown class is reported, but the item is still loaded with it.
        if (!item->rank.empty() && item->rank != "Warrior" && item->rank != "Archer")
            Log::Warning(Where(items, row) + ": unknown class \"" + item->rank + "\"");
        std::stringstream in(items.GetOptionalString(row, "groups"));
        std::string part;
        while (std::getline(in, part, ';')) {
            bool found = false;
            for (auto& g : cat->_groups)
                if (g->strId == part) {
                    // The group keeps a plain pointer while the catalogue owns the item. Moving
                    // the unique_ptr into _items below does not move the item itself, so the
                    // pointer stays valid as long as the catalogue lives.
                    g->itemsList.push_back(item.get());
                    found = true;
                }
            if (!found && !part.empty()) Log::Warning(Where(items, row) + ": unknown group \"" + part + "\"");
        }
        cat->_items.push_back(std::move(item));
    }

    const GameDataTable images = GameDataTable::Parse(texts.images, "item_images", where + "/item_images.csv");
    // Images are gathered per item, at the same index as in _items, because SetDurabilityImages
    // replaces the whole list and so must be called once with all rows.
    std::vector<std::vector<DurabilityImage>> pending(cat->_items.size());
    for (int row = 0; row < images.RowCount(); ++row) {
        const std::string& owner = images.GetString(row, "itemName");
        size_t at = 0;
        while (at < cat->_items.size() && cat->_items[at]->itemName != owner) ++at;
        const std::optional<int> grade = images.TryGetInt(row, "durability");
        // The search ends at the size of the list when no item has the name, so this test must
        // come before pending[at] is used.
        if (at == cat->_items.size() || !grade) {
            Log::Warning(Where(images, row) + ": image of an unknown item or without a grade skipped");
            continue;
        }
        pending[at].push_back({images.GetString(row, "imageName"), images.GetString(row, "sprite"), *grade});
    }
    for (size_t i = 0; i < cat->_items.size(); ++i) {
        cat->_items[i]->SetDurabilityImages(std::move(pending[i]));
        // The loading hook runs after the images are set, so an OnEnableCallback can already read
        // them.
        cat->_items[i]->OnEnable();
    }

    const GameDataTable bonuses = GameDataTable::Parse(texts.bonuses, "item_bonuses", where + "/item_bonuses.csv");
    for (int row = 0; row < bonuses.RowCount(); ++row) {
        ItemBonus b;
        b.item = cat->AllItems().GetItemWithItemName(bonuses.GetString(row, "itemName"));
        const std::string& kind = bonuses.GetString(row, "heroBonusType");
        const auto value = ParseGrades(bonuses.GetString(row, "value"));
        const auto levels = ParseGrades(bonuses.GetString(row, "levelReq"));
        // All cells are parsed first and judged together, so the row is added whole or not at all,
        // and the optionals below are known to hold values.
        if (!b.item || (kind != "Weapon" && kind != "Armor") || !value || !levels) {
            Log::Warning(Where(bonuses, row) +
                         ": bonus with an unknown item or kind, or without seven values, skipped");
            continue;
        }
        b.heroBonusType = kind == "Armor" ? HeroBonusType::Armor : HeroBonusType::Weapon;
        b.value = *value;
        b.levelReq = *levels;
        b.index = bonuses.TryGetInt(row, "index").value_or(1);
        // Table order is kept, and it matters: for an item with two entries, the first decides the
        // result of a lookup that names no kind.
        cat->_bonusProvider.itemsList.push_back(b);
    }
    return cat;
}

ItemCatalogue& ItemCatalogue::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        auto load = [](const char* file) {
            std::optional<std::string> text = Engine::Resources::LoadText(file);
            // A missing file is logged and read as empty text, so the game gets a catalogue
            // without those rows and loading is not tried again on the next call.
            if (!text) Log::Error(std::string("Item data ") + file + " is missing");
            return text.value_or("");
        };
        slot = Parse({load(kItemsFile), load(kImagesFile), load(kBonusesFile), load(kGroupsFile)}, "data/items");
    }
    return *slot;
}

// The previous catalogue is destroyed here, so pointers to its items and groups become invalid.
// Installing a null pointer makes the next Shared() load from the files.
void ItemCatalogue::Install(std::unique_ptr<ItemCatalogue> catalogue) { SharedSlot() = std::move(catalogue); }

Stowline::ItemGroup& ItemCatalogue::AllItems() {
    Stowline::ItemGroup* all = Group(0);
    // Without a group 0 the caller gets the member _empty, so the result is always a valid
    // reference.
    return all ? *all : _empty;
}

Stowline::ItemGroup* ItemCatalogue::Group(int id) {
    for (auto& g : _groups)
        if (g->id == id) return g.get();
    return nullptr;
}

Stowline::Item* ItemCatalogue::GetItem(std::string_view itemString) {
    // The grade is dropped, so "Sword2|3" and "Sword2" name the same item.
    return AllItems().GetItemWithItemName(Saver::GetNameDur(itemString).name);
}
