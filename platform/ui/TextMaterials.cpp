/*
 * Keeps one process-wide table of text materials and answers lookups by name. The first lookup of
 * a non-empty name reads the CSV resource through EnsureLoaded, which passes it to LoadText;
 * calling LoadText first fills the table directly and the resource is then not read. Bad cells and
 * unknown names are logged and replaced by defaults, so drawing can go on.
 */
#include "platform/ui/TextMaterials.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <map>
#include <set>

namespace Engine {
namespace {

struct Table {
    bool loaded = false;
    std::map<std::string, TextMaterialDef, std::less<>> byName;
    std::set<std::string, std::less<>> reported;
    TextMaterialDef plain;
};

Table& T() {
    static Table t;
    return t;
}

// An empty cell is a silent 0. The whole cell must be a number: "1.5x" parses up to the x, fails
// the end check and gives 0 with a warning.
float Number(const std::string& cell, const std::string& where) {
    if (cell.empty()) return 0;
    float v = 0;
    auto r = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (r.ec != std::errc{} || r.ptr != cell.data() + cell.size()) {
        Log::Warning(where + ": bad number \"" + cell + "\"");
        return 0;
    }
    return v;
}

void EnsureLoaded() {
    auto& t = T();
    if (t.loaded) return;
    // Set before the attempt, so a missing resource is looked for and reported once, not on every
    // lookup, until Reset.
    t.loaded = true;
    if (auto text = Resources::LoadText("ui/text_materials.csv"))
        TextMaterials::LoadText(*text, "ui/text_materials.csv");
    else
        Log::Warning("Text materials not found: ui/text_materials.csv");
}

}  // namespace

// Adds to the table without clearing it: a name that is already there, from this text or an
// earlier one, takes the values of the later row.
void TextMaterials::LoadText(std::string_view csv, std::string_view sourceName) {
    auto& t = T();
    t.loaded = true;
    const GameDataTable table = GameDataTable::Parse(csv, "text materials", std::string(sourceName));
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string where = table.Source() + ":" + std::to_string(table.RowLine(row));
        auto cell = [&](std::string_view field) -> const std::string& { return table.GetOptionalString(row, field); };
        TextMaterialDef d;
        d.name = cell("name");
        if (d.name.empty()) {
            Log::Warning(where + ": row without a name");
            continue;
        }
        auto color = [&](std::string_view field, Color fallback) {
            const std::string& text = cell(field);
            // An empty cell means the default and is not worth a warning; only unreadable text is
            // logged.
            if (text.empty()) return fallback;
            Color c;
            if (Color::TryParseHex(text, c)) return c;
            Log::Warning(where + ": bad colour \"" + text + "\"");
            return fallback;
        };
        d.face = color("face", Color::White());
        d.outline = color("outline", Color::Clear());
        d.outlineWidth = Number(cell("outlineWidth"), where);
        d.shadow = color("shadow", Color::Clear());
        d.shadowX = Number(cell("shadowX"), where);
        d.shadowY = Number(cell("shadowY"), where);
        t.byName[d.name] = d;
    }
}

const TextMaterialDef& TextMaterials::Resolve(std::string_view name) {
    auto& t = T();
    // No name is the normal case for a label without a material, so it neither loads the table nor
    // logs.
    if (name.empty()) return t.plain;
    EnsureLoaded();
    if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
    // emplace reports true only for a name not seen before, which keeps a label drawn every frame
    // from flooding the log.
    if (t.reported.emplace(name).second) Log::Warning("Text material not found: " + std::string(name));
    return t.plain;
}

bool TextMaterials::Contains(std::string_view name) {
    EnsureLoaded();
    return T().byName.find(name) != T().byName.end();
}

// References handed out by Resolve for named entries die here, so they must not be kept across a
// Reset.
void TextMaterials::Reset() { T() = Table{}; }

}  // namespace Engine
