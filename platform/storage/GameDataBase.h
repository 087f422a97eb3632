#pragma once

#include "platform/storage/GameDataTable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The game-data tables of one folder (data/tables/), one CSV file per table,
// each read when first asked for and kept. A missing table logs an error once
// and reads as an empty table. References stay valid while the base lives.
class GameDataBase {
public:
    explicit GameDataBase(std::filesystem::path directory);
    // The tables/ folder of the resource root.
    static std::unique_ptr<GameDataBase> FromResources();

    const GameDataTable& Table(std::string_view name);
    bool Has(std::string_view name) const;
    const std::filesystem::path& Directory() const { return directory_; }

    // File name of a table: the UTF-8 bytes of its name, each byte outside
    // [A-Za-z0-9_-] written as "%" and two upper-case hex digits, then ".csv".
    // "Heroes" is Heroes.csv; a name of U+FFFD characters and "Boss" is
    // %EF%BF%BD...%EF%BF%BDBoss.csv. No name can reach outside the folder.
    static std::string FileNameFor(std::string_view tableName);

private:
    std::filesystem::path directory_;
    std::map<std::string, std::unique_ptr<GameDataTable>, std::less<>> tables_;
};

}  // namespace Engine
