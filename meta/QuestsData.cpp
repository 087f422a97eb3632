/*
 * Turns the rows of a quest table into a checked list. Each row's kind names are resolved first,
 * then its values are read, and last it is compared with the quests already kept; a row that fails
 * is logged and skipped while reading goes on.
 */
#include "meta/QuestsData.h"

#include "meta/ItemFortuneData.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Tries the name of each value from 0 to TroopsCount, so a kind placed after TroopsCount in the
// enum would not be found. On failure `out` keeps its value.
bool QuestTypeNamed(const std::string& name, QuestType& out) {
    for (int v = 0; v <= static_cast<int>(QuestType::TroopsCount); ++v)
        if (ToString(static_cast<QuestType>(v)) == name) {
            out = static_cast<QuestType>(v);
            return true;
        }
    return false;
}

}  // namespace

QuestsData QuestsData::Read(std::string_view tableName) {
    QuestsData data;
    const auto file = Engine::Resources::Root() / "tables" / Engine::GameDataBase::FileNameFor(tableName);
    const std::optional<Engine::GameDataTable> table = Engine::GameDataTable::Load(file, std::string(tableName));
    // A table that cannot be loaded gives an empty list.
    if (!table) return data;
    for (int row = 0; row < table->RowCount(); ++row) {
        const std::string where = file.string() + ":" + std::to_string(table->RowLine(row)) + ": ";
        QuestData quest;
        if (!QuestTypeNamed(table->GetString(row, "QuestType"), quest._questType) ||
            !RewardTypeNamed(table->GetString(row, "RewardType"), quest._rewardType)) {
            Engine::Log::Warning(where + "unknown quest or reward kind; the quest is left out");
            continue;
        }
        quest._label = table->GetString(row, "Label");
        quest._icon = table->GetString(row, "Icon");
        quest._rewardValue = table->GetInt(row, "RewardValue");
        quest._questValue = table->GetInt(row, "QuestValue");
        // An absent Chance counts as 100.
        quest._chance = table->TryGetInt(row, "Chance").value_or(100);
        // Kind and target together identify a quest, whatever its label or reward: of two Goblins
        // rows with target 3 the first stays, while Goblins 3 and Goblins 4 both do.
        const bool twice = std::any_of(data._itemsFortune.begin(), data._itemsFortune.end(), [&](const QuestData& q) {
            return q._questType == quest._questType && q._questValue == quest._questValue;
        });
        if (twice) {
            Engine::Log::Warning(where + "a second quest of the same kind and target; left out");
            continue;
        }
        data._itemsFortune.push_back(std::move(quest));
    }
    return data;
}
