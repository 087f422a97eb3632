#pragma once

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A rich-text label: the text is parsed into runs when it changes and laid
// out into lines (word wrap at the rectangle's width, inline sprites, spaces,
// sizes and line heights from the tags) when it, the width or the scale
// changes. Font names map to bundled fonts through the renderer's font table;
// the material name selects outline and shadow from the text materials.
// Sizes are in canvas units.
class TextLabel : public Graphic {
public:
    static constexpr const char* kDefaultFont = "LiberationSans SDF";

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::string& font() const { return font_; }
    void SetFont(std::string font);
    const std::string& fontMaterial() const { return material_; }
    void SetFontMaterial(std::string material);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    bool wordWrapping() const { return wrap_; }
    void SetWordWrapping(bool on);
    bool richText() const { return rich_; }
    void SetRichText(bool on);

    const RichText& Parsed() const;
    std::optional<std::string> PlainText() const override;

    struct Piece {
        RichRun::Kind kind = RichRun::Kind::Text;
        std::string text;  // characters, or the sprite name
        std::string font;
        std::string material;
        std::optional<Color> color;
        float px = 0;                      // text size in window pixels
        float x = 0, y = 0, w = 0, h = 0;  // from the block's top-left
    };
    struct Layout {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
        int lines = 0;
    };
    // Lines for a box of the given width in pixels; cached.
    const Layout& LayoutFor(IRenderer& renderer, float boxWidth, float pixelsPerUnit);

    void Draw(IRenderer& renderer, const RectF& rect, const DrawState& state) override;

private:
    void Invalidate() { layoutValid_ = false; }
    FontMetrics Metrics(IRenderer& r, const std::string& font, float px);

    std::string text_;
    std::string font_ = kDefaultFont;
    std::string material_;
    float fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::Center;
    bool wrap_ = true;
    bool rich_ = true;

    mutable RichText parsed_;
    mutable bool parsedValid_ = true;
    Layout layout_;
    bool layoutValid_ = false;
    float keyWidth_ = -1, keyPx_ = -1;
    const IRenderer* keyRenderer_ = nullptr;
    std::map<std::pair<std::string, int>, FontMetrics> metrics_;
};

}  // namespace Engine
