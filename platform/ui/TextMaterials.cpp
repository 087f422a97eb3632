#include "platform/ui/TextMaterials.h"

#include "platform/core/Log.h"
#include "platform/render/CsvReader.h"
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
    t.loaded = true;
    if (auto text = Resources::LoadText("ui/text_materials.csv"))
        TextMaterials::LoadText(*text, "ui/text_materials.csv");
    else
        Log::Warning("Text materials not found: ui/text_materials.csv");
}

}  // namespace

void TextMaterials::LoadText(std::string_view csv, std::string_view sourceName) {
    auto& t = T();
    t.loaded = true;
    CsvReader reader;
    reader.ReadText(csv, sourceName);
    const int cName = reader.Column("name"), cFace = reader.Column("face"), cOutline = reader.Column("outline"),
              cWidth = reader.Column("outlineWidth"), cShadow = reader.Column("shadow"), cX = reader.Column("shadowX"),
              cY = reader.Column("shadowY");
    for (const CsvRow& row : reader.Rows()) {
        const std::string where = std::string(sourceName) + ":" + std::to_string(row.line);
        TextMaterialDef d;
        d.name = CsvReader::Cell(row, cName);
        if (d.name.empty()) {
            Log::Warning(where + ": row without a name");
            continue;
        }
        auto color = [&](int col, Color fallback) {
            const std::string& cell = CsvReader::Cell(row, col);
            if (cell.empty()) return fallback;
            Color c;
            if (Color::TryParseHex(cell, c)) return c;
            Log::Warning(where + ": bad colour \"" + cell + "\"");
            return fallback;
        };
        d.face = color(cFace, Color::White());
        d.outline = color(cOutline, Color::Clear());
        d.outlineWidth = Number(CsvReader::Cell(row, cWidth), where);
        d.shadow = color(cShadow, Color::Clear());
        d.shadowX = Number(CsvReader::Cell(row, cX), where);
        d.shadowY = Number(CsvReader::Cell(row, cY), where);
        t.byName[d.name] = d;
    }
}

const TextMaterialDef& TextMaterials::Resolve(std::string_view name) {
    auto& t = T();
    if (name.empty()) return t.plain;
    EnsureLoaded();
    if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
    if (t.reported.emplace(name).second) Log::Warning("Text material not found: " + std::string(name));
    return t.plain;
}

bool TextMaterials::Contains(std::string_view name) {
    EnsureLoaded();
    return T().byName.find(name) != T().byName.end();
}

}  // namespace Engine
