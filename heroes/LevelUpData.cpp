/*
 * Keeps one shared list of experience values, filled from a table on first request or replaced
 * outright by a caller.
 */
#include "heroes/LevelUpData.h"

#include "platform/storage/GameDataBase.h"
#include "platform/storage/GameDataTable.h"

#include <memory>
#include <optional>

namespace {

std::optional<std::vector<int>>& Cache() {
    static std::optional<std::vector<int>> list;
    return list;
}

}  // namespace

void LevelUpData::LoadFrom(Engine::GameDataBase& dataBase) {
    std::vector<int> list;
    const Engine::GameDataTable& table = dataBase.Table("HeroesExp");
    for (int row = 0; row < table.RowCount(); ++row) list.push_back(table.GetInt(row, "Experience"));
    Cache() = std::move(list);
}

const std::vector<int>& LevelUpData::GetExpList() {
    // An unset cache differs from an empty one: when no tables can be had, an empty list is
    // stored, so later calls return it without trying again.
    if (!Cache()) {
        std::unique_ptr<Engine::GameDataBase> tables = Engine::GameDataBase::FromResources();
        if (tables)
            LoadFrom(*tables);
        else
            Cache() = std::vector<int>{};
    }
    return *Cache();
}

void LevelUpData::SetExpList(std::vector<int> list) { Cache() = std::move(list); }
