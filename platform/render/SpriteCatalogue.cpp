/*
 * Builds sprite definitions from table rows and serves them by name. LoadFile and LoadText both
 * feed LoadRows, which checks a row cell by cell and passes the result to Add; a bad cell is
 * logged and falls back to a default instead of costing the row. Find returns null for an unknown
 * name, while Resolve makes a visible placeholder and keeps it in a separate map, so Names lists
 * only sprites that were really added.
 */
#include "platform/render/SpriteCatalogue.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"

#include <charconv>
#include <optional>
#include <utility>

namespace Engine {
namespace {

struct ShapeName {
    std::string_view text;
    SpriteShape shape;
};

constexpr ShapeName kShapes[] = {
    {"rect", SpriteShape::Rect},
    {"roundrect", SpriteShape::RoundRect},
    {"pill", SpriteShape::Pill},
    {"circle", SpriteShape::Circle},
    {"diamond", SpriteShape::Diamond},
    {"triangle", SpriteShape::Triangle},
    {"triangle_down", SpriteShape::TriangleDown},
    {"triangle_left", SpriteShape::TriangleLeft},
    {"triangle_right", SpriteShape::TriangleRight},
    {"star", SpriteShape::Star},
    {"hexagon", SpriteShape::Hexagon},
    {"shield", SpriteShape::Shield},
    {"none", SpriteShape::None},
};

// Used only to warn about unrecognised columns. A column newly read in LoadRows must be listed
// here too, or it is reported as unknown.
constexpr std::string_view kColumns[] = {"name",   "shape",       "color", "glyph", "glyphColor",
                                         "border", "borderColor", "width", "height"};

// The whole text must be a number: "12px" is refused because parsing stops at the "p". By then out
// already holds 12, so a caller must not rely on its old value after a false return.
bool ParseNumber(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// First two code points of a name, for the placeholder's label.
std::string Initials(std::string_view name) {
    std::size_t end = 0;
    // UTF-8 continuation bytes start with the bits 10, so the inner loop moves end past them and
    // no character is cut in half. A two-byte letter followed by an ASCII one gives three bytes; a
    // shorter name is taken whole.
    for (int count = 0; end < name.size() && count < 2; ++count) {
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(name.substr(0, end));
}

}  // namespace

bool SpriteCatalogue::ParseShape(std::string_view text, SpriteShape& out) {
    for (const ShapeName& s : kShapes) {
        if (s.text == text) {
            out = s.shape;
            return true;
        }
    }
    return false;
}

// Index 3 of an atlas called "coins" becomes "coins/3".
std::string SpriteCatalogue::AtlasEntryName(std::string_view atlas, int index) {
    return std::string(atlas) + "/" + std::to_string(index);
}

bool SpriteCatalogue::LoadFile(const std::string& path) {
    const std::optional<GameDataTable> table = GameDataTable::Load(path, "sprites");
    if (!table) return false;
    LoadRows(*table);
    return true;
}

void SpriteCatalogue::LoadText(std::string_view text, std::string_view sourceName) {
    LoadRows(GameDataTable::Parse(text, "sprites", std::string(sourceName)));
}

void SpriteCatalogue::LoadRows(const GameDataTable& table) {
    for (const std::string& column : table.FieldNames()) {
        bool known = false;
        for (std::string_view k : kColumns) known = known || k == column;
        if (!known) Log::Warning(table.Source() + ": unknown sprite column \"" + column + "\"");
    }
    // Without this column no row could be stored, so the load stops here; an unknown column only
    // causes a warning.
    if (!table.HasField("name")) {
        Log::Error(table.Source() + ": sprite table has no \"name\" column");
        return;
    }
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string where = table.Source() + ":" + std::to_string(table.RowLine(row));
        auto cell = [&](std::string_view field) -> const std::string& { return table.GetOptionalString(row, field); };
        auto bad = [&](std::string_view what, const std::string& value) {
            Log::Warning(where + ": bad " + std::string(what) + " \"" + value + "\"");
        };
        SpriteDef def;
        def.name = cell("name");
        if (def.name.empty()) {
            Log::Warning(where + ": sprite row without a name skipped");
            continue;
        }
        // An empty cell keeps the SpriteDef default silently, and only text that does not parse is
        // reported. ParseShape writes its output only on a match, so a bad shape keeps the default
        // as well.
        if (const std::string& v = cell("shape"); !v.empty() && !ParseShape(v, def.shape)) bad("shape", v);
        if (const std::string& v = cell("color"); !v.empty() && !Color::TryParseHex(v, def.color)) bad("color", v);
        def.glyph = cell("glyph");
        if (const std::string& v = cell("glyphColor"); !v.empty()) {
            if (Color::TryParseHex(v, def.glyphColor)) {
                // Only a readable colour switches the automatic glyph colour off; a bad cell
                // leaves the flag as SpriteDef set it.
                def.autoGlyphColor = false;
            } else {
                bad("glyphColor", v);
            }
        }
        if (const std::string& v = cell("border"); !v.empty()) {
            if (!ParseNumber(v, def.border) || def.border < 0.f) {
                bad("border", v);
                // Needed because a refused value may already have been stored: "-2" leaves -2 and
                // "2px" leaves 2.
                def.border = 0.f;
            }
        }
        // Derived from the fill colour, so the color cell has to be read before this. A readable
        // borderColor cell then replaces it.
        def.borderColor = Color::Lerp(Color::Black(), def.color, 0.55f).WithAlpha(def.color.a);
        if (const std::string& v = cell("borderColor"); !v.empty() && !Color::TryParseHex(v, def.borderColor)) {
            bad("borderColor", v);
        }
        // Pointers to the two fields let one body handle both sizes. The range is checked before
        // the fraction is dropped: 64.9 is stored as 64, while 0.5 is refused, so a size taken
        // from a cell lies between 1 and 4096.
        for (auto [field, size] : {std::pair{"width", &def.width}, std::pair{"height", &def.height}}) {
            const std::string& v = cell(field);
            float n = 0.f;
            if (v.empty()) continue;
            if (ParseNumber(v, n) && n >= 1.f && n <= 4096.f) {
                *size = static_cast<int>(n);
            } else {
                bad(field, v);
            }
        }
        if (sprites_.contains(def.name)) {
            Log::Warning(where + ": sprite \"" + def.name + "\" defined again; this row wins");
        }
        Add(std::move(def));
    }
}

void SpriteCatalogue::Add(SpriteDef def) {
    // The key needs its own copy, because def, name included, is moved into the map by the same
    // call.
    std::string key = def.name;
    sprites_.insert_or_assign(std::move(key), std::move(def));
}

const SpriteDef* SpriteCatalogue::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalogue::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, def] : sprites_) names.push_back(name);
    return names;
}

const SpriteDef& SpriteCatalogue::Resolve(std::string_view name) const {
    // Real definitions come first, so a sprite added after its placeholder was made takes over at
    // the next call.
    if (const SpriteDef* def = Find(name)) return *def;
    if (auto it = placeholders_.find(name); it != placeholders_.end()) return it->second;
    Log::Warning("Unknown sprite \"" + std::string(name) + "\": drawn as a placeholder");
    SpriteDef def;
    def.name = std::string(name);
    def.shape = SpriteShape::Rect;
    def.color = Color::FromRgba8(255, 0, 255);
    def.glyph = Initials(name);
    def.glyphColor = Color::White();
    def.autoGlyphColor = false;
    def.border = 1.f;
    def.borderColor = Color::Black();
    // The map owns the placeholder, so the returned reference outlives this call, and later
    // lookups of the same name find it without another warning.
    return placeholders_.emplace(std::string(name), std::move(def)).first->second;
}

}  // namespace Engine
