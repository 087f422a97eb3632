/*
 * Loads a prize list from an authored table, turning each row of a known kind into one prize.
 * RewardTypeNamed translates the kind, and Read skips a row when that fails, so positions in the
 * list can differ from row numbers.
 */
#include "meta/ItemFortuneData.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"

#include <optional>
#include <string>

// Compares the names exactly, including case, and leaves out untouched when none matches.
bool RewardTypeNamed(std::string_view name, RouletteRewardType& out) {
    using R = RouletteRewardType;
    static constexpr std::pair<std::string_view, R> kNames[] = {{"soft", R::soft},   {"hard", R::hard},
                                                                {"chest", R::chest}, {"hero", R::hero},
                                                                {"item", R::item},   {"mana", R::mana}};
    for (const auto& [n, t] : kNames)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}

WheelOfFortuneData WheelOfFortuneData::Read(std::string_view tableName) {
    WheelOfFortuneData data;
    const auto file = Engine::Resources::Root() / "tables" / Engine::GameDataBase::FileNameFor(tableName);
    const std::optional<Engine::GameDataTable> table = Engine::GameDataTable::Load(file, std::string(tableName));
    // A table that cannot be loaded gives an empty list and no error, so callers must cope with
    // having no prizes.
    if (!table) return data;
    for (int row = 0; row < table->RowCount(); ++row) {
        ItemFortuneData prize;
        const std::string& kind = table->GetString(row, "Kind");
        if (!RewardTypeNamed(kind, prize._rouletteRewardType)) {
            Engine::Log::Warning(file.string() + ":" + std::to_string(table->RowLine(row)) + ": unknown prize kind \"" +
                                 kind + "\"; the row is left out");
            continue;
        }
        prize._value = table->GetInt(row, "Value");
        prize._valueUi = table->GetString(row, "ValueUi");
        prize._icon = table->GetString(row, "Icon");
        // Only an absent weight becomes 100; a weight of 0 that was read stays 0.
        prize._chance = table->TryGetInt(row, "Chance").value_or(100);
        data._itemsFortune.push_back(std::move(prize));
    }
    return data;
}
