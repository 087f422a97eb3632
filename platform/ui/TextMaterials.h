#pragma once

#include "platform/render/Color.h"

#include <string>
#include <string_view>

namespace Engine {

// How a text material changes the drawn text: a tint of the face, an outline
// and a drop shadow, sizes in em of the text size.
struct TextMaterialDef {
    std::string name;
    Color face = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;
    Color shadow = Color::Clear();
    float shadowX = 0;
    float shadowY = 0;
};

// Text materials by name, from ui/text_materials.csv (columns
// name,face,outline,outlineWidth,shadow,shadowX,shadowY). An unknown name is
// answered with the plain default and logged once.
class TextMaterials {
public:
    static const TextMaterialDef& Resolve(std::string_view name);
    static void LoadText(std::string_view csv, std::string_view sourceName);
    static bool Contains(std::string_view name);
    // Forgets the table and the names logged; the next use loads it again.
    static void Reset();
};

}  // namespace Engine
