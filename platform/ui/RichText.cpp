/*
 * Turns marked-up text into a flat list of styled runs plus the plain text without tags.
 * RichText::Parse walks the string and hands stretches of text and the bodies of tags to a Parser,
 * which keeps colour, size and font on stacks and copies the top of each into a new run. Opening
 * tags push and closing tags pop; characters join the last run until an accepted tag or a line
 * break ends it. A tag that is unknown or has an unreadable argument stays in the output as text.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace Engine {
namespace {

struct Attr {
    std::string key;
    std::string value;
};

// Splits `name=value key="value" ...`; the first pair is the tag itself.
std::vector<Attr> ParseAttrs(std::string_view tag) {
    // The body sprite=icons index=2 gives (sprite, icons) and (index, 2). A quoted value may hold
    // spaces and, without its closing quote, runs to the end of the tag.
    std::vector<Attr> out;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < tag.size() && tag[i] == ' ') ++i;
    };
    while (i < tag.size()) {
        skipSpace();
        size_t k = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != ' ') ++i;
        Attr a{std::string(tag.substr(k, i - k)), {}};
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char q = tag[i++];
                size_t v = i;
                while (i < tag.size() && tag[i] != q) ++i;
                a.value = std::string(tag.substr(v, i - v));
                if (i < tag.size()) ++i;
            } else {
                size_t v = i;
                while (i < tag.size() && tag[i] != ' ') ++i;
                a.value = std::string(tag.substr(v, i - v));
            }
        }
        // A blank body or a stray equals sign yields no key, so the list can come out empty; Tag
        // checks for that.
        if (!a.key.empty()) out.push_back(std::move(a));
    }
    return out;
}

// The number must fill the whole string, so 12x fails. from_chars refuses a leading plus, hence
// the strip. out may have been written even when the result is false.
bool ParseNumber(std::string_view s, float& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

bool NamedColor(std::string_view name, Color& out) {
    static const std::array<std::pair<std::string_view, Color>, 9> kNames{{
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (auto& [n, c] : kNames)
        if (n == name) {
            out = c;
            return true;
        }
    return false;
}

class Parser {
public:
    explicit Parser(RichText& out) : out_(out) {}

    void Text(std::string_view s) {
        for (char c : s) {
            // Dropping the carriage return makes a CRLF pair one break.
            if (c == '\r') continue;
            if (c == '\n') {
                Break();
                continue;
            }
            if (!open_) {
                out_.runs.push_back(Make(RichRun::Kind::Text));
                open_ = true;
            }
            out_.runs.back().text += c;
            out_.plain += c;
        }
    }

    // A tag the parser knows is applied (true); any other stays text (false).
    bool Tag(std::string_view body) {
        const std::vector<Attr> attrs = ParseAttrs(body);
        if (attrs.empty()) return false;
        const std::string& name = attrs[0].key;
        bool applied = false;
        // In the short form, such as #ff0000, the tag name itself is the colour, and nothing may
        // follow it.
        if (name.size() > 1 && name[0] == '#' && attrs.size() == 1 && attrs[0].value.empty()) {
            applied = HexColor(attrs);
        } else {
            const auto& handlers = Handlers();
            const auto it =
                std::find_if(handlers.begin(), handlers.end(), [&](const auto& h) { return h.first == name; });
            applied = it != handlers.end() && (this->*it->second)(attrs);
        }
        // The next characters need a run with the new style. Ignored tags end the run too, so a
        // bold tag between two words gives two runs of equal style.
        if (applied) open_ = false;
        return applied;
    }

private:
    using Attrs = std::vector<Attr>;
    using Handler = bool (Parser::*)(const Attrs&);

    // Tags by name. Tags the engine's text does not draw (bold, alignment,
    // case ...) are accepted and change nothing.
    static const std::vector<std::pair<std::string_view, Handler>>& Handlers() {
        // Built once, on first use. Names match exactly, so a closing tag needs its own entry with
        // the slash, and a tag in capitals stays text.
        static const std::vector<std::pair<std::string_view, Handler>> kHandlers = [] {
            std::vector<std::pair<std::string_view, Handler>> h{
                {"color", &Parser::OpenColor},        {"/color", &Parser::CloseColor},
                {"size", &Parser::OpenSize},          {"/size", &Parser::CloseSize},
                {"font", &Parser::OpenFont},          {"/font", &Parser::CloseFont},
                {"sprite", &Parser::InlineSprite},    {"space", &Parser::Space},
                {"line-height", &Parser::LineHeight}, {"/line-height", &Parser::CloseLineHeight},
                {"br", &Parser::LineBreak},
            };
            for (std::string_view ignored :
                 {"b",          "/b",       "i",      "/i",        "u",          "/u",      "s",
                  "/s",         "nobr",     "/nobr",  "align",     "/align",     "mark",    "/mark",
                  "voffset",    "/voffset", "cspace", "/cspace",   "mspace",     "/mspace", "uppercase",
                  "/uppercase", "alpha",    "/alpha", "lowercase", "/lowercase", "/sprite"})
                h.emplace_back(ignored, &Parser::Ignore);
            return h;
        }();
        return kHandlers;
    }

    bool HexColor(const Attrs& a) {
        Color c;
        if (!Color::TryParseHex(a[0].key, c)) return false;
        colors_.push_back(c);
        return true;
    }
    bool OpenColor(const Attrs& a) {
        Color c;
        if (!Color::TryParseHex(a[0].value, c) && !NamedColor(a[0].value, c)) return false;
        colors_.push_back(c);
        return true;
    }
    bool CloseColor(const Attrs&) {
        // The bottom entry stays because Make reads back() unchecked; a surplus closing tag is
        // accepted and pops nothing.
        if (colors_.size() > 1) colors_.pop_back();
        return true;
    }
    // A size is a pair (add, mul) standing for add + mul x base, so tags nest without knowing the
    // base. From (0, 1), 150% gives (0, 1.5) and a nested +4 gives (4, 1.5); a plain 20 gives (20,
    // 0), and 50% inside it (10, 0).
    bool OpenSize(const Attrs& a) {
        const std::string& value = a[0].value;
        float v = 0;
        std::string_view sv = value;
        const bool percent = !sv.empty() && sv.back() == '%';
        const bool em = sv.size() > 2 && sv.substr(sv.size() - 2) == "em";
        if (percent) sv.remove_suffix(1);
        if (em) sv.remove_suffix(2);
        if (!ParseNumber(sv, v)) return false;
        // Copies, not references, because emplace_back may reallocate the stack.
        auto [add, mul] = sizes_.back();
        if (percent || em) {
            const float f = percent ? v / 100.f : v;
            sizes_.emplace_back(add * f, mul * f);
        } else if (value[0] == '+' || value[0] == '-') {
            sizes_.emplace_back(add + v, mul);
        } else {
            sizes_.emplace_back(v, 0.f);
        }
        return true;
    }
    bool CloseSize(const Attrs&) {
        if (sizes_.size() > 1) sizes_.pop_back();
        return true;
    }
    // Without a material attribute the material becomes empty; it is not inherited from the outer
    // font. Entry 0 is the tag itself, so the search starts at 1.
    bool OpenFont(const Attrs& a) {
        std::string material;
        for (size_t i = 1; i < a.size(); ++i)
            if (a[i].key == "material") material = a[i].value;
        fonts_.emplace_back(a[0].value, material);
        return true;
    }
    bool CloseFont(const Attrs&) {
        if (fonts_.size() > 1) fonts_.pop_back();
        return true;
    }
    // out changes only when the whole string is a number, so in InlineSprite a value such as 2x
    // leaves index at -1 and is taken as an atlas name.
    static bool WholeNumber(const std::string& t, int& out) {
        int v = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) return false;
        out = v;
        return true;
    }
    // sprite=3 gives default/3, and sprite=icons index=2 gives icons/2. A name attribute is used
    // as it stands, ahead of any index; with neither, the tag stays text.
    bool InlineSprite(const Attrs& a) {
        const std::string& value = a[0].value;
        std::string atlas = "default";
        int index = -1;
        std::string spriteName;
        if (!value.empty() && !WholeNumber(value, index)) atlas = value;
        for (size_t i = 1; i < a.size(); ++i) {
            if (a[i].key == "index")
                WholeNumber(a[i].value, index);
            else if (a[i].key == "name")
                spriteName = a[i].value;
        }
        if (spriteName.empty() && index < 0) return false;
        RichRun r = Make(RichRun::Kind::InlineSprite);
        r.text = spriteName.empty() ? RichText::SpriteName(atlas, index) : spriteName;
        Emit(std::move(r));
        return true;
    }
    // 2em goes to spaceEm as 2, while 10 and 10px both go to spaceUnits as 10.
    bool Space(const Attrs& a) {
        float v = 0;
        std::string_view sv = a[0].value;
        const bool em = sv.size() > 2 && sv.substr(sv.size() - 2) == "em";
        if (em) sv.remove_suffix(2);
        if (sv.size() > 2 && sv.substr(sv.size() - 2) == "px") sv.remove_suffix(2);
        if (!ParseNumber(sv, v)) return false;
        RichRun r = Make(RichRun::Kind::Space);
        (em ? r.spaceEm : r.spaceUnits) = v;
        Emit(std::move(r));
        return true;
    }
    // 80 and 80% mean the same. Line heights do not nest: the closing tag goes back to 0, not to
    // an outer value.
    bool LineHeight(const Attrs& a) {
        float v = 0;
        std::string_view sv = a[0].value;
        if (!sv.empty() && sv.back() == '%') sv.remove_suffix(1);
        if (!ParseNumber(sv, v)) return false;
        lineHeight_ = v;  // percent of the font's own line height
        return true;
    }
    bool CloseLineHeight(const Attrs&) {
        lineHeight_ = 0;
        return true;
    }
    bool LineBreak(const Attrs&) {
        Break();
        return true;
    }
    bool Ignore(const Attrs&) { return true; }

    RichRun Make(RichRun::Kind kind) const {
        RichRun r;
        r.kind = kind;
        r.color = colors_.back();
        r.sizeAdd = sizes_.back().first;
        r.sizeMul = sizes_.back().second;
        r.font = fonts_.back().first;
        r.material = fonts_.back().second;
        r.lineHeightPercent = lineHeight_;
        return r;
    }
    void Emit(RichRun r) {
        out_.runs.push_back(std::move(r));
        // Otherwise Text would append the next characters to this sprite, space or break run.
        open_ = false;
    }
    void Break() {
        Emit(Make(RichRun::Kind::LineBreak));
        out_.plain += '\n';
    }

    RichText& out_;
    // The nullopt at the bottom stands for text outside any colour tag.
    std::vector<std::optional<Color>> colors_{std::nullopt};
    std::vector<std::pair<float, float>> sizes_{{0.f, 1.f}};
    std::vector<std::pair<std::string, std::string>> fonts_{{"", ""}};
    float lineHeight_ = 0;
    // True while the last run is a text run in the current style that can take more characters.
    bool open_ = false;
};

}  // namespace

std::string RichText::SpriteName(std::string_view atlas, int index) {
    return std::string(atlas) + "/" + std::to_string(index);
}

RichText RichText::Parse(std::string_view text, bool richText) {
    RichText out;
    Parser p(out);
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && p.Tag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            // Just the bracket becomes text and the scan goes on right after it, so a real tag
            // inside the rejected stretch is still found: a<b<color=red>c gives the text a<b and a
            // red c.
            p.Text(text.substr(i, 1));
            ++i;
            continue;
        }
        // With richText false the whole text goes to Text in one piece, which still turns newlines
        // into break runs.
        size_t next = richText ? text.find('<', i) : std::string_view::npos;
        if (next == std::string_view::npos) next = text.size();
        p.Text(text.substr(i, next - i));
        i = next;
    }
    return out;
}

// Line breaks remain as newlines, whether typed or from a br tag; sprites and spaces leave nothing
// behind.
std::string RichText::StripTags(std::string_view text) { return Parse(text).plain; }

}  // namespace Engine
