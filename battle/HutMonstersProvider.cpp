/*
 * Turns the filled-down rows of the level tables into a hut's monster list and its limit of
 * monsters alive at once. Both queries run through ForLevelRows, which picks out the current
 * level, and then match the slot themselves. Get also has a side effect: a boss row's item goes to
 * the VictoryController if there is one.
 */
#include "battle/HutMonstersProvider.h"

#include "battle/HutHooks.h"
#include "battle/VictoryController.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/GameDataTable.h"
#include "shell/GameData.h"

#include <memory>

namespace {

Engine::GameDataBase& ResourceTables() {
    static std::unique_ptr<Engine::GameDataBase> tables = Engine::GameDataBase::FromResources();
    return *tables;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains its own pattern,
    // such as Sword to Sword2, is not matched again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Walks "Levels" with the running level match; `fn` sees the matching rows.
template <class Fn>
void ForLevelRows(const Engine::GameDataTable& levels, int levelNumber, Fn&& fn) {
    bool levelMatches = false;
    for (int row = 0; row < levels.RowCount(); ++row) {
        // An id of 0 keeps the last match: for level 2, the ids 2, 0, 3 give yes, yes, no.
        if (const int id = levels.GetInt(row, "LevelId"); id != 0) levelMatches = id == levelNumber;
        if (levelMatches) fn(row);
    }
}

}  // namespace

void HutMonstersProvider::Awake() { instance = this; }

void HutMonstersProvider::OnDestroy() {
    // A provider created later may already hold the slot, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

Engine::GameDataBase& HutMonstersProvider::Tables() const { return dataBase ? *dataBase : ResourceTables(); }

// Without a saver the saved level counts as 0, which gives level number 1.
int HutMonstersProvider::CurrentLevelNumber() { return (Game::Data::saver ? Game::Data::saver->level : 0) + 1; }

std::vector<MonsterData> HutMonstersProvider::Get(const std::string& hutName) const {
    Engine::GameDataBase& db = Tables();
    const Engine::GameDataTable& levels = db.Table("Levels");
    const Engine::GameDataTable& enemys = db.Table("Enemys");
    const bool isBoss = hutName == "boss";
    std::vector<MonsterData> out;
    bool slotMatches = false;
    ForLevelRows(levels, CurrentLevelNumber(), [&](int row) {
        if (const std::string& slot = levels.GetString(row, "SlotId"); !slot.empty()) slotMatches = slot == hutName;
        if (!slotMatches) return;
        const std::string& type = levels.GetString(row, "EnemyRewardType");
        const std::string& value = levels.GetString(row, "EnemyRewardValue");
        const int coins = type == "SoftCurrency" ? levels.TryGetInt(row, "EnemyRewardValue").value_or(0) : 0;
        const std::string items = type == "Item" ? ChangeName(value) : std::string();
        // Fresh for each row, so an earlier row's item is not handed on twice.
        std::string bossItem;
        out.emplace_back(enemys, levels.GetString(row, "SlotEnemy"), levels.GetInt(row, "EnemyLevel"), coins, items,
                         levels.GetInt(row, "EnemyExperience"), isBoss, &bossItem);
        // The level's victory reward: the last boss row with an item wins.
        if (VictoryController* victory = VictoryController::instance.Get(); victory && !bossItem.empty())
            victory->SetItem(bossItem);
    });
    return out;
}

int HutMonstersProvider::GetMax(const std::string& hutName) const {
    const Engine::GameDataTable& levels = Tables().Table("Levels");
    int value = 1;
    ForLevelRows(levels, CurrentLevelNumber(), [&](int row) {
        const std::string& slot = levels.GetString(row, "SlotId");
        // A blank slot is not carried over here, unlike in Get, so a SlotAttack on a continuation
        // row is ignored.
        if (!slot.empty() && slot == hutName) value = levels.GetInt(row, "SlotAttack");
    });
    return value < 2 ? 1 : value;
}

std::string HutMonstersProvider::ChangeName(std::string_view name) {
    std::string text(name);
    if (text.empty()) return text;
    ReplaceAll(text, "_Common", "|0");
    ReplaceAll(text, "_Uncommon", "|1");
    ReplaceAll(text, "_Rare", "|2");
    ReplaceAll(text, "_Epic", "|3");
    ReplaceAll(text, "_Legendary", "|4");
    ReplaceAll(text, "Amul_Shield", "Necklace1");
    // Amul_Sword has to be replaced before Sword; the other way round it would become Amul_Sword2
    // and then Necklace22.
    ReplaceAll(text, "Amul_Sword", "Necklace2");
    ReplaceAll(text, "Sword", "Sword2");
    // The two rules exclude each other, since running the second on Armor3 would give Armor23.
    if (text.find("Steel_Armor") != std::string::npos)
        ReplaceAll(text, "Steel_Armor", "Armor3");
    else
        ReplaceAll(text, "Armor", "Armor2");
    ReplaceAll(text, "Bow", "Bow2");
    return text;
}
