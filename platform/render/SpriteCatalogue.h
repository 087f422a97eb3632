#pragma once

#include "platform/render/Color.h"
#include "platform/render/SpriteGeometry.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameDataTable;

// How a named sprite is drawn: no art exists, so each name is a coloured
// shape with an optional short glyph on it and an optional border.
struct SpriteDef {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    Color color = Color::White();
    std::string glyph;  // UTF-8, drawn centred; may be empty
    Color glyphColor = Color::White();
    bool autoGlyphColor = true;  // glyph dark on light colours, light on dark
    float border = 0.f;          // outline thickness in drawn pixels
    Color borderColor = Color::Black();
    int width = 64;  // native pixel size
    int height = 64;
};

// Sprite names to their look, loaded from CSV files with the columns
// name,shape,color,glyph,glyphColor,border,borderColor,width,height (only
// `name` is required). Bad cells are logged with file and line and read as
// defaults; a later row with the same name replaces the earlier one.
// Resolve() answers unknown names with a magenta placeholder, warning once
// per name.
class SpriteCatalogue {
public:
    // False (logged) when the file cannot be read.
    bool LoadFile(const std::string& path);
    void LoadText(std::string_view csv, std::string_view sourceName);

    void Add(SpriteDef def);
    const SpriteDef* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const SpriteDef& Resolve(std::string_view name) const;
    std::size_t Size() const { return sprites_.size(); }
    // Authored names in byte order.
    std::vector<std::string> Names() const;

    // Name of entry `index` of a sprite atlas, as rows for inline rich-text
    // sprites are named: "icons_currency/4".
    static std::string AtlasEntryName(std::string_view atlas, int index);
    // "rect", "roundrect", "pill", "circle", "diamond", "triangle",
    // "triangle_down", "triangle_left", "triangle_right", "star", "hexagon", "shield", "none".
    static bool ParseShape(std::string_view text, SpriteShape& out);

private:
    void LoadRows(const GameDataTable& table);

    std::map<std::string, SpriteDef, std::less<>> sprites_;
    mutable std::map<std::string, SpriteDef, std::less<>> placeholders_;
};

}  // namespace Engine
