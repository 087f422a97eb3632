/*
 * Turns a tagged string into positioned pieces and paints them. The setters work lazily: they mark
 * cached results stale, and the work is redone on the next use. Draw asks LayoutFor for the lines;
 * LayoutFor takes runs from Parsed, measures them through Metrics and the renderer, and keeps the
 * result until its inputs change. Positions in the layout are pixels from the block's top-left
 * corner, so moving the rectangle costs no new layout.
 */
#include "platform/ui/TextLabel.h"

#include "platform/render/IRenderer.h"
#include "platform/ui/TextMaterials.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void TextLabel::SetText(std::string text) {
    // Setting the same text again keeps both caches, so callers may do it every frame at no cost.
    if (text == text_) return;
    text_ = std::move(text);
    parsedValid_ = false;
    Invalidate();
}
// The runs do not depend on the label's font, so only the layout goes stale and the parsed text is
// kept.
void TextLabel::SetFont(std::string font) {
    font_ = std::move(font);
    Invalidate();
}
// No layout is dropped here: pieces store only the material named by their run, and Draw falls
// back to material_ when that is empty.
void TextLabel::SetFontMaterial(std::string material) { material_ = std::move(material); }
void TextLabel::SetFontSize(float size) {
    fontSize_ = size;
    Invalidate();
}
void TextLabel::SetWordWrapping(bool on) {
    wrap_ = on;
    Invalidate();
}
void TextLabel::SetRichText(bool on) {
    rich_ = on;
    // The flag is an input of the parser, so the runs must be rebuilt as well as the lines.
    parsedValid_ = false;
    Invalidate();
}

// Parses on first use after a change and returns a reference to the cache, whose contents are
// replaced by the next parse.
const RichText& TextLabel::Parsed() const {
    if (!parsedValid_) {
        parsed_ = RichText::Parse(text_, rich_);
        parsedValid_ = true;
    }
    return parsed_;
}

std::optional<std::string> TextLabel::PlainText() const { return Parsed().plain; }

FontMetrics TextLabel::Metrics(IRenderer& r, const std::string& font, float px) {
    // Sizes are keyed in quarter pixels, so 20.0 and 20.1 both give key 80 and share the metrics
    // of whichever was asked for first. This keeps float noise from filling the map.
    const auto key = std::make_pair(font, static_cast<int>(std::lround(px * 4)));
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    return metrics_[key] = r.GetFontMetrics(font, px);
}

const TextLabel::Layout& TextLabel::LayoutFor(IRenderer& r, float boxWidth, float ppu) {
    const float px0 = fontSize_ * ppu;
    const IRenderer* id = &r;
    // Small differences are tolerated: a box of 200.4 pixels reuses the lines made for 200. The
    // text size is held tighter, since it scales every measured width.
    if (layoutValid_ && keyRenderer_ == id && std::fabs(keyWidth_ - boxWidth) < 0.5f && std::fabs(keyPx_ - px0) < 0.01f)
        return layout_;
    // Metrics come from a particular renderer, so those of the previous one must not be reused.
    if (keyRenderer_ != id) metrics_.clear();
    keyRenderer_ = id;
    keyWidth_ = boxWidth;
    keyPx_ = px0;
    layoutValid_ = true;
    layout_ = {};

    struct LineState {
        size_t first = 0;
        float x = 0;
        float ascent = 0, descent = 0, height = 0;
        float trail = 0;  // trailing blank of the last piece
        bool content = false;
    };
    // A box without width would break before every word after the first, so it turns wrapping off.
    const bool wrap = wrap_ && boxWidth > 0;
    float top = 0;
    LineState line;
    auto& pieces = layout_.pieces;

    // Grows the line to fit its tallest content. A line height of 50 percent on a 40 pixel font
    // asks for 20, but a taller run on the same line still wins.
    auto account = [&](const FontMetrics& m, float lhPercent) {
        line.ascent = std::max(line.ascent, m.ascent);
        line.descent = std::max(line.descent, m.descent);
        const float lh = lhPercent > 0 ? m.lineHeight * lhPercent / 100.f : m.lineHeight;
        line.height = std::max(line.height, lh);
    };
    // Closes the current line: its pieces can be placed only now, when the full width and the
    // largest ascent are known. Afterwards line.first points past the pieces so far, so the next
    // line moves only its own.
    auto finishLine = [&](const FontMetrics& fallback, float lhPercent) {
        // A line without text or sprites takes its height from the fallback font, so a blank line
        // still takes up room.
        if (line.height <= 0) account(fallback, lhPercent);
        // Blanks after the last word do not count for alignment. The clamp covers a negative width
        // left by negative spacing.
        const float width = std::max(0.f, line.x - line.trail);
        float dx = 0;
        switch (alignment_) {
            case TextAlignment::Top:
            case TextAlignment::Center:
            case TextAlignment::Bottom:
                dx = (boxWidth - width) * 0.5f;
                break;
            case TextAlignment::TopRight:
            case TextAlignment::Right:
            case TextAlignment::BottomRight:
                dx = boxWidth - width;
                break;
            default:
                break;
        }
        for (size_t i = line.first; i < pieces.size(); ++i) {
            Piece& p = pieces[i];
            p.x += dx;
            // A sprite sits with 80 percent of its height above the baseline and the rest below.
            // Text of ascents 30 and 20 on one line starts at top + 0 and top + 10, which puts
            // both on the same baseline.
            if (p.kind == RichRun::Kind::InlineSprite)
                p.y = top + line.ascent - p.h * 0.8f;
            else
                p.y += top + line.ascent;  // p.y held minus the piece's ascent
        }
        layout_.width = std::max(layout_.width, width);
        top += line.height;
        ++layout_.lines;
        line = LineState{pieces.size()};
    };

    const auto& runs = Parsed().runs;
    // Empty text has no runs, so the label's own font supplies the height of its single line.
    FontMetrics lastMetrics = Metrics(r, font_, std::max(px0, 1.f));
    float lastLh = 0;
    for (const RichRun& run : runs) {
        // The floor of one pixel keeps a tiny or zero size from reaching the renderer.
        const float px = std::max(run.Size(fontSize_) * ppu, 1.f);
        const std::string& font = run.font.empty() ? font_ : run.font;
        const FontMetrics m = Metrics(r, font, px);
        lastMetrics = m;
        lastLh = run.lineHeightPercent;
        switch (run.kind) {
            case RichRun::Kind::LineBreak:
                finishLine(m, run.lineHeightPercent);
                break;
            case RichRun::Kind::Space: {
                const float w = run.spaceEm * px + run.spaceUnits * ppu;
                line.x += w;
                // An explicit space counts towards the width, unlike trailing blanks. It leaves
                // content unset, so it alone never causes a wrap.
                line.trail = 0;
                break;
            }
            case RichRun::Kind::InlineSprite: {
                if (wrap && line.content && line.x + px > boxWidth) finishLine(m, run.lineHeightPercent);
                // A sprite is a square of the text size. Its y of 0 is a placeholder that
                // finishLine overwrites.
                Piece p{run.kind, run.text, font, run.material, run.color, px, line.x, 0, px, px};
                pieces.push_back(std::move(p));
                line.x += px;
                line.trail = 0;
                line.content = true;
                account(m, run.lineHeightPercent);
                break;
            }
            case RichRun::Kind::Text: {
                const std::string& t = run.text;
                size_t i = 0;
                while (i < t.size()) {
                    size_t wordEnd = i;
                    while (wordEnd < t.size() && t[wordEnd] != ' ') ++wordEnd;
                    size_t end = wordEnd;
                    while (end < t.size() && t[end] == ' ') ++end;
                    // The chunk is a word with the blanks after it, so that breaks fall between
                    // words.
                    const std::string chunk = t.substr(i, end - i);
                    const float full = r.MeasureText(chunk, font, px).w;
                    const float word = end == wordEnd ? full : r.MeasureText(t.substr(i, wordEnd - i), font, px).w;
                    // Only the word must fit, not its blanks: in a box of 100 at x 60, a word of
                    // 40 with a blank of 5 stays, x becomes 105 and trail 5, and the line measures
                    // 100. A word wider than the box stays whole and overflows, because an empty
                    // line never wraps.
                    if (wrap && line.content && wordEnd > i && line.x + word > boxWidth) finishLine(m, lastLh);
                    // Consecutive chunks of one run on one line draw as one piece.
                    if (!pieces.empty() && pieces.size() > line.first && line.content &&
                        pieces.back().kind == RichRun::Kind::Text && pieces.back().font == font &&
                        pieces.back().px == px && pieces.back().color == run.color &&
                        pieces.back().material == run.material && pieces.back().x + pieces.back().w == line.x) {
                        pieces.back().text += chunk;
                        pieces.back().w += full;
                    } else {
                        // y starts as minus the ascent, which finishLine turns into the top of the
                        // text once the baseline is known.
                        Piece p{run.kind, chunk,  font,      run.material, run.color,
                                px,       line.x, -m.ascent, full,         m.ascent + m.descent};
                        pieces.push_back(std::move(p));
                    }
                    line.x += full;
                    line.trail = full - word;
                    line.content = true;
                    account(m, run.lineHeightPercent);
                    i = end;
                }
                break;
            }
        }
    }
    // Empty text still gives one line, while a line break at the very end adds no further blank
    // line.
    if (line.content || layout_.lines == 0 || line.height > 0) finishLine(lastMetrics, lastLh);
    layout_.height = top;
    return layout_;
}

void TextLabel::Draw(IRenderer& r, const RectF& rect, const DrawState& state) {
    const Color base = Tinted(state.alpha);
    if (base.a <= 0 || text_.empty()) return;
    // state.pixelsPerUnit already includes the element's scale, so text is laid out at its final
    // pixel size.
    const Layout& L = LayoutFor(r, rect.w, state.pixelsPerUnit);
    float dy = 0;
    switch (alignment_) {
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            dy = (rect.h - L.height) * 0.5f;
            break;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            dy = rect.h - L.height;
            break;
        default:
            break;
    }
    for (const Piece& p : L.pieces) {
        const PointF at{rect.x + p.x, rect.y + dy + p.y};
        if (p.kind == RichRun::Kind::InlineSprite) {
            // Sprites keep their own colours and take only the label's opacity.
            r.DrawSprite(p.text, {at.x, at.y, p.w, p.h}, Color::White().WithAlpha(base.a));
            continue;
        }
        // A colour from a tag replaces the label's colour, but state tint and opacity still apply,
        // so tagged text fades with the rest.
        Color c = p.color ? *p.color * stateTint : base;
        if (p.color) c.a *= base.a;
        const TextMaterialDef& mat = TextMaterials::Resolve(p.material.empty() ? material_ : p.material);
        // Shadow, then outline, then face: later draws cover earlier ones. The offset is in em, so
        // 0.05 at 40 pixels is 2 pixels.
        if (mat.shadow.a > 0) {
            Color s = mat.shadow;
            s.a *= c.a;
            r.DrawText(p.text, p.font, p.px, s, {at.x + mat.shadowX * p.px, at.y + mat.shadowY * p.px});
        }
        if (mat.outline.a > 0 && mat.outlineWidth > 0) {
            Color o = mat.outline;
            o.a *= c.a;
            // The outline is four copies shifted diagonally by at least one pixel: a width of 0.01
            // at 40 pixels would be 0.4 and is raised to 1.
            const float w = std::max(1.f, mat.outlineWidth * p.px);
            for (auto [ox, oy] : {std::pair{-w, -w}, {w, -w}, {-w, w}, {w, w}})
                r.DrawText(p.text, p.font, p.px, o, {at.x + ox, at.y + oy});
        }
        r.DrawText(p.text, p.font, p.px, c * mat.face, at);
    }
}

}  // namespace Engine
