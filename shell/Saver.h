#pragma once

#include "shell/HeroData.h"
#include "shell/QuestSaverData.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A built building slot. `selected` is the chosen skin (0 to 2); skins 1 and 2
// are owned when `hasImproved` and `hasLux` are set, skin 0 always.
struct SavedSlot {
    std::string name;
    int level = 0;  // 0-based; 0 = just built
    int selected = 0;
    bool hasImproved = false;
    bool hasLux = false;

    SavedSlot() = default;
    SavedSlot(std::string name, int level);

    // Whether skin `index` is owned: true for 0, false outside 0..2.
    bool Item(int index) const;
    // Sets ownership of skin 1 or 2; other indexes are ignored.
    void SetItem(int index, bool owned);

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("level", level);
        v("selected", selected);
        v("hasImproved", hasImproved);
        v("hasLux", hasLux);
    }
};

// An obstacle of the current level and the pickaxes used on it so far.
struct ObstacleData {
    std::string name;
    int index = 0;

    ObstacleData() = default;
    explicit ObstacleData(std::string name);

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("index", index);
    }
};

// Saved progress of one monster hut of the current level.
struct SpawnerData {
    std::string name;
    int count = 0;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("count", count);
    }
};

// Authored name and number pair of the upgrade data; not part of the save.
struct KeyValueInt {
    std::string name;
    int param = 0;

    KeyValueInt() = default;
    KeyValueInt(std::string name, int param);

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("param", param);
    }
};

// An item string split into its name and grade.
struct NameDur {
    std::string name;
    int dur = 0;
    bool operator==(const NameDur&) const = default;
};

// The whole game state that survives a restart, reached as Game::Data::saver.
// Subsystems change its fields in place; only Game::Data stores it. Field
// order is the stored key order. An item string is an item's name, then "|"
// and its grade 0 to 6; no "|" means grade 0.
// What the save record reports upward; filled by the analytics vocabulary
// when it is made, empty before (then nothing is reported).
struct SaverHooks {
    std::function<void(const std::string& name, const std::string& rarity, const std::string& placement)> itemGet;
};

class Saver {
public:
    // One inventory text and how many entries hold it.
    struct ItemsInventory {
        std::string Item;
        int Count = 0;
        bool operator==(const ItemsInventory&) const = default;
    };

    int soft = 0;
    int hard = 0;
    int xp = 0;
    int level = 0;  // 0-based; its scene is "Lvl" + (level + 1)
    int picks = 0;
    int bonusHeroes = 0;
    std::vector<SavedSlot> savedSlots;
    std::vector<HeroData> heroes;
    std::vector<ObstacleData> obstacles;
    std::vector<std::string> inventory;
    std::vector<std::string> rebuilded;
    std::vector<SpawnerData> monsterSpawners;
    int questsCompleted = 0;
    std::vector<QuestSaverData> questSaverData;
    bool showHandCastleButton = false;
    bool firstUpgradeButton = false;
    bool clickCastleButton = false;
    bool clickUpgradeButton = false;
    bool ShowMosterWinButton = false;
    bool clickFightButton = false;
    bool newItem = false;
    bool pointItem = false;
    bool itemClick = false;
    bool showWait = false;
    bool rebuildClick = false;
    bool merge = false;
    bool tax = false;
    bool spendXp = false;

    // The forge could merge three equal items; recomputed, never stored.
    static inline bool CanMergeItems = false;

    // Splits at "|": the first part is the name; the second, when there is
    // one, the grade. A grade that is not a decimal integer is logged and
    // reads 0 (TryGetNameDur reports it instead).
    static NameDur GetNameDur(std::string_view element);
    static bool TryGetNameDur(std::string_view element, NameDur& out);

    // Appends s and reports "item_get" with its name and rarity (grade + 1).
    void inventoryAdd(const std::string& s);
    static SaverHooks& Hooks();
    // Removes the first entry equal to s; nothing when there is none.
    void inventoryRemove(const std::string& s);
    // Removes "name|dur"; a plain "name" (or "name|0") only when dur is 0. A
    // name that already holds "|" is removed as given.
    void RemoveInv(const std::string& name, int dur);
    // Entries grouped by exact text, in the culture-aware order of the text.
    std::vector<ItemsInventory> Inventory() const;
    void UpdateUpgradeBool();
    // Level + 1 of the first slot of that name; 0 when not built.
    int GetLevel(std::string_view slotName) const;
    // Drops damaged inventory entries: texts starting with "220000" and texts
    // whose grade is not an integer 0 to 6 (each of these is logged).
    void Validate();

    // Whether the forge takes a stack: three copies or more of a grade below
    // 6 that is not a potion. The merge hint and the forge both ask this.
    static bool CanMerge(const ItemsInventory& stack);
    // Each hero that is not consumed recomputes its equip hint (SetEquip);
    // then the merge hint: a "Forgery" slot and some stack CanMerge.
    void UpdateEquipBool();
    // Some hero that is not consumed has canEquip set.
    bool CanEquip() const;

    template <class V>
    void Visit(V& v) {
        v("soft", soft);
        v("hard", hard);
        v("xp", xp);
        v("level", level);
        v("picks", picks);
        v("bonusHeroes", bonusHeroes);
        v("savedSlots", savedSlots);
        v("heroes", heroes);
        v("obstacles", obstacles);
        v("inventory", inventory);
        v("rebuilded", rebuilded);
        v("monsterSpawners", monsterSpawners);
        v("questsCompleted", questsCompleted);
        v("questSaverData", questSaverData);
        v("showHandCastleButton", showHandCastleButton);
        v("firstUpgradeButton", firstUpgradeButton);
        v("clickCastleButton", clickCastleButton);
        v("clickUpgradeButton", clickUpgradeButton);
        v("ShowMosterWinButton", ShowMosterWinButton);
        v("clickFightButton", clickFightButton);
        v("newItem", newItem);
        v("pointItem", pointItem);
        v("itemClick", itemClick);
        v("showWait", showWait);
        v("rebuildClick", rebuildClick);
        v("merge", merge);
        v("tax", tax);
        v("spendXp", spendXp);
    }
};
