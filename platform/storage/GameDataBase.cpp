/*
 * Finds game-data tables by name in one folder and keeps each one after its first use. Table looks
 * in the map, then for the file named by FileNameFor, and stores whatever results, an empty table
 * included, so a failed lookup is neither repeated nor logged again. Has looks in the same two
 * places without loading anything.
 */
#include "platform/storage/GameDataBase.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

#include <system_error>

namespace Engine {

GameDataBase::GameDataBase(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::unique_ptr<GameDataBase> GameDataBase::FromResources() {
    return std::make_unique<GameDataBase>(Resources::Root() / "tables");
}

std::string GameDataBase::FileNameFor(std::string_view tableName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string file;
    for (const char c : tableName) {
        // Unsigned, because a negative char would give a negative index into kHex. Byte 0xEF
        // splits into 14 and 15 and becomes %EF.
        const auto b = static_cast<unsigned char>(c);
        const bool plain =
            (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '-';
        if (plain) {
            file.push_back(c);
        } else {
            file.push_back('%');
            file.push_back(kHex[b >> 4]);
            file.push_back(kHex[b & 0xF]);
        }
    }
    return file + ".csv";
}

bool GameDataBase::Has(std::string_view name) const {
    if (tables_.find(name) != tables_.end()) return true;
    std::error_code ec;
    // The empty name is ruled out first, as it would map to a file called just ".csv".
    return !name.empty() && std::filesystem::is_regular_file(directory_ / FileNameFor(name), ec);
}

const GameDataTable& GameDataBase::Table(std::string_view name) {
    if (const auto it = tables_.find(name); it != tables_.end()) return *it->second;
    std::unique_ptr<GameDataTable> table;
    const std::filesystem::path file = directory_ / FileNameFor(name);
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Game data: no table \"" + std::string(name) + "\" (" + file.string() + ")");
    } else if (std::optional<GameDataTable> loaded = GameDataTable::Load(file, std::string(name))) {
        table = std::make_unique<GameDataTable>(std::move(*loaded));
    }
    if (!table) table = std::make_unique<GameDataTable>(std::string(name), file.string());
    // The map holds the table through a pointer, so the returned reference stays put as more
    // tables are added.
    return *tables_.emplace(std::string(name), std::move(table)).first->second;
}

}  // namespace Engine
