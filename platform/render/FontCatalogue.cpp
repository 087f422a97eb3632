/*
 * Builds a map from game font name to font file out of CSV tables, and answers lookups with a
 * fallback. LoadFile and LoadText both end in LoadRows, which resolves the file cell through
 * Locate at load time, so Resolve itself does not touch the disk. Tables accumulate: a later row
 * of the same name replaces the earlier one. Resolve is const yet writes reported_, which limits
 * its warnings to one per name.
 */
#include "platform/render/FontCatalogue.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine {

FontCatalogue::FontCatalogue(std::vector<std::string> searchDirs) : searchDirs_(std::move(searchDirs)) {}

bool FontCatalogue::LoadFile(const std::string& path) {
    const std::optional<GameDataTable> table = GameDataTable::Load(path, "fonts");
    if (!table) return false;
    LoadRows(*table);
    return true;
}

void FontCatalogue::LoadText(std::string_view text, std::string_view sourceName) {
    LoadRows(GameDataTable::Parse(text, "fonts", std::string(sourceName)));
}

void FontCatalogue::LoadRows(const GameDataTable& table) {
    if (!table.HasField("name") || !table.HasField("file")) {
        Log::Error(table.Source() + ": font table needs \"name\" and \"file\" columns");
        return;
    }
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string where = table.Source() + ":" + std::to_string(table.RowLine(row));
        FontFace face;
        face.name = table.GetString(row, "name");
        if (face.name.empty()) {
            Log::Warning(where + ": font row without a name skipped");
            continue;
        }
        const std::string& fileCell = table.GetString(row, "file");
        face.file = Locate(fileCell);
        // The row is still added with an empty file. That lets Resolve tell a font that "has no
        // file" from one that "is unknown".
        if (face.file.empty()) Log::Warning(where + ": font file \"" + fileCell + "\" not found");
        const std::string& boldCell = table.GetOptionalString(row, "bold");
        if (boldCell == "1" || boldCell == "true" || boldCell == "True") {
            face.bold = true;
        } else if (!boldCell.empty() && boldCell != "0" && boldCell != "false" && boldCell != "False") {
            Log::Warning(where + ": bad bold \"" + boldCell + "\"");
        }
        Add(std::move(face));
    }
}

void FontCatalogue::Add(FontFace face) {
    // The key is a separate copy because the next line moves the whole face, its name included,
    // into the map.
    std::string key = face.name;
    faces_.insert_or_assign(std::move(key), std::move(face));
}

const FontFace* FontCatalogue::Find(std::string_view name) const {
    auto it = faces_.find(name);
    return it == faces_.end() ? nullptr : &it->second;
}

const FontFace& FontCatalogue::Resolve(std::string_view name) const {
    // Static, because Resolve returns a reference that has to outlive the call even when the map
    // has nothing usable.
    static const FontFace kNone{std::string(kDefaultName), "", false};
    if (name.empty()) name = kDefaultName;
    const FontFace* face = Find(name);
    if (face && !face->file.empty()) return *face;
    const FontFace* fallback = Find(kDefaultName);
    if (!fallback || fallback->file.empty()) fallback = &kNone;
    if (name != kDefaultName || fallback == &kNone) {
        if (!reported_.contains(name)) {
            reported_.emplace(std::string(name), true);
            Log::Warning("Font \"" + std::string(name) + "\" " + (face ? "has no file" : "is unknown") +
                         (fallback == &kNone ? "; no default font either" : "; using the default font"));
        }
    }
    return *fallback;
}

// The first folder that holds the file wins. The error_code overloads turn a path that cannot be
// examined into "not found" instead of an exception.
std::string FontCatalogue::Locate(const std::string& file) const {
    namespace fs = std::filesystem;
    if (file.empty()) return {};
    std::error_code ec;
    fs::path p(file);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? file : std::string();
    for (const std::string& dir : searchDirs_) {
        fs::path candidate = fs::path(dir) / p;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace Engine
