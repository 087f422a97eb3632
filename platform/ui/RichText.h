#pragma once

#include "platform/render/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One piece of parsed rich text with the style in force where it stands.
struct RichRun {
    enum class Kind { Text, InlineSprite, Space, LineBreak };
    Kind kind = Kind::Text;
    std::string text;            // Text: the characters; InlineSprite: the catalogue name
    std::optional<Color> color;  // none: the label's colour
    float sizeAdd = 0;           // size = sizeAdd + sizeMul * base size
    float sizeMul = 1;
    std::string font;             // "" : the label's font
    std::string material;         // "" : the label's material
    float lineHeightPercent = 0;  // 0 : the font's own line height
    float spaceEm = 0;            // Space: width in em of the current size
    float spaceUnits = 0;         // Space: width in canvas units

    float Size(float base) const { return sizeAdd + sizeMul * base; }
};

// Rich text parsed once into runs. Supported tags: <#RRGGBB[AA]>,
// <color=#..|name>, </color>, <size=N|N%|+N|-N>, </size>,
// <sprite=N> (entry N of the default atlas), <sprite="atlas" index=N>,
// <sprite name="x">, <font="name" material="m">, </font>, <space=Nem|N>,
// <line-height=N%|N>, </line-height>, <br>. Style-only tags without an effect
// here (<b>, <i>, <u>, <s>, <nobr>, <align>, <alpha>, <mark>, ...) are
// dropped; anything else stays as literal text. "\n" breaks the line.
struct RichText {
    std::vector<RichRun> runs;
    std::string plain;  // the text a reader sees, tags removed

    static RichText Parse(std::string_view text, bool richText = true);
    // The text without tags; inline sprites are left out.
    static std::string StripTags(std::string_view text);
    // Atlas entry name of an inline sprite: "default/3", "icons_currency/4".
    static std::string SpriteName(std::string_view atlas, int index);
};

}  // namespace Engine
