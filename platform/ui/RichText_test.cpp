/*
 * Checks that RichText::Parse turns tagged strings into styled runs and that TextLabel lays such
 * runs out as positioned pieces. The parser tests need no scene and compare runs and plain text
 * directly. The label tests build a label in the scene fixture and call LayoutFor with a
 * NullRenderer, a wrap width in pixels and a scale of 0.5, so the expected positions rest on
 * estimated glyph widths. The last test covers the fallback and the logging of the material table.
 */
#include "platform/ui/RichText.h"

#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMaterials.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using Kind = RichRun::Kind;

TEST(RichTextParse, StyledCaptionOfTheButtons) {
    auto rt = RichText::Parse(
        "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Yellow Shadow\"><#81170F>Go</color></font>");
    ASSERT_EQ(rt.runs.size(), 1u);
    const RichRun& r = rt.runs[0];
    EXPECT_EQ(r.text, "Go");
    EXPECT_EQ(r.font, "Grobold SDF");
    EXPECT_EQ(r.material, "Grobold Atlas Material Yellow Shadow");
    ASSERT_TRUE(r.color.has_value());
    EXPECT_EQ(r.color->ToHex(), "81170FFF");
    EXPECT_EQ(rt.plain, "Go");
}

TEST(RichTextParse, TagsNestAndCloseInnermostFirst) {
    auto rt = RichText::Parse("a<color=#FF0000>b<size=50%>c</size>d</color>e<size=80>f");
    ASSERT_EQ(rt.runs.size(), 6u);
    EXPECT_FALSE(rt.runs[0].color);
    EXPECT_EQ(rt.runs[1].color->ToHex(), "FF0000FF");
    // 50% of the base 40 is 20. After </size> the next run is back at 40 but still red, because
    // the colour was opened earlier and is still in force.
    EXPECT_FLOAT_EQ(rt.runs[2].Size(40), 20.f);
    EXPECT_FLOAT_EQ(rt.runs[3].Size(40), 40.f);
    EXPECT_TRUE(rt.runs[3].color);
    EXPECT_FALSE(rt.runs[4].color);
    EXPECT_FLOAT_EQ(rt.runs[5].Size(40), 80.f);
    EXPECT_EQ(rt.plain, "abcdef");
}

TEST(RichTextParse, InlineSpritesSpacesLineHeightsAndBreaks) {
    auto rt = RichText::Parse("<sprite=3>12<space=0.5em><sprite=\"icons_currency\" index=4>\n<line-height=50%>x<br>y");
    std::vector<Kind> kinds;
    for (auto& r : rt.runs) kinds.push_back(r.kind);
    // "\n" and <br> give the same kind of run. <line-height> adds no run of its own and shows up
    // as a property of the text after it, run 5.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::InlineSprite, Kind::Text, Kind::Space, Kind::InlineSprite,
                                        Kind::LineBreak, Kind::Text, Kind::LineBreak, Kind::Text}));
    EXPECT_EQ(rt.runs[0].text, "default/3");
    EXPECT_EQ(rt.runs[3].text, "icons_currency/4");
    EXPECT_FLOAT_EQ(rt.runs[2].spaceEm, 0.5f);
    EXPECT_FLOAT_EQ(rt.runs[5].lineHeightPercent, 50.f);
    EXPECT_EQ(rt.plain, "12\nx\ny");
}

TEST(RichTextParse, UnknownOrBrokenTagsStayAsText) {
    struct Case {
        const char* in;
        const char* plain;
    };
    // A known closing tag with nothing to close is dropped, while an unknown name, an unknown
    // colour or a hex colour of two digits leaves the whole tag in the text.
    for (Case c : {Case{"a<b>c</b>", "ac"}, Case{"1 < 2 > 0", "1 < 2 > 0"}, Case{"<weird>x", "<weird>x"},
                   Case{"<color=nope>x", "<color=nope>x"}, Case{"x</color>y", "xy"}, Case{"<#12>z", "<#12>z"},
                   Case{"open <", "open <"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RichText::Parse(c.in).plain, c.plain);
    }
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).plain, "<b>x</b>");
}

class TextLabelTest : public UiTestScene {
protected:
    NullRenderer null;
    TextLabel* Label(const std::string& text, float width) {
        auto* go = Box("label", {}, {width, 200});
        auto* t = go->AddComponent<TextLabel>();
        t->SetFontSize(40);  // 20 px in the 540 x 960 window
        t->SetAlignment(TextAlignment::TopLeft);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextLabelTest, WrapsAtWordsAndMergesARunPerLine) {
    // Estimated glyphs are 11 px wide at 20 px: "hello " 66, "world" 55.
    auto* t = Label("hello world again", 260);
    // The first line holds 12 glyphs, 132 px, which is over 130. It still fits because its
    // trailing blank is not counted, leaving 121; "again" would bring it to 187 and so wraps.
    const auto& L = t->LayoutFor(null, 130, 0.5f);
    ASSERT_EQ(L.lines, 2);
    ASSERT_EQ(L.pieces.size(), 2u);
    EXPECT_EQ(L.pieces[0].text, "hello world ");
    EXPECT_EQ(L.pieces[1].text, "again");
    EXPECT_FLOAT_EQ(L.pieces[1].x, 0.f);
    EXPECT_FLOAT_EQ(L.pieces[1].y, 24.f);  // one line of 1.2 em down
    EXPECT_FLOAT_EQ(L.width, 121.f);       // the trailing blank does not count
    EXPECT_FLOAT_EQ(L.height, 48.f);
    t->SetWordWrapping(false);
    EXPECT_EQ(t->LayoutFor(null, 130, 0.5f).lines, 1);
}

TEST_F(TextLabelTest, InlineSpritesTakeAnEmAndAlignmentShiftsLines) {
    auto* t = Label("<sprite=0>100", 400);
    t->SetAlignment(TextAlignment::Top);
    const auto& L = t->LayoutFor(null, 200, 0.5f);
    ASSERT_EQ(L.pieces.size(), 2u);
    EXPECT_EQ(L.pieces[0].kind, Kind::InlineSprite);
    EXPECT_FLOAT_EQ(L.pieces[0].w, 20.f);
    // One em for the sprite plus three glyphs of 11 px make 53, so centring in 200 puts the sprite
    // at 73.5 and the text at 93.5.
    const float width = 20 + 33;
    EXPECT_FLOAT_EQ(L.pieces[0].x, (200 - width) / 2);
    EXPECT_FLOAT_EQ(L.pieces[1].x, (200 - width) / 2 + 20);
    EXPECT_EQ(*t->PlainText(), "100");
}

TEST_F(TextLabelTest, LayoutIsCachedUntilTextOrWidthChanges) {
    auto* t = Label("one two", 400);
    const auto* first = &t->LayoutFor(null, 200, 0.5f);
    EXPECT_EQ(first->pieces.size(), 1u);
    t->SetText("one\ntwo");
    EXPECT_EQ(t->LayoutFor(null, 200, 0.5f).lines, 2);
    // Each word is about 33 px, wider than the 20 allowed, yet the count stays at 2: a word too
    // long for the line is not split.
    EXPECT_EQ(t->LayoutFor(null, 20, 0.5f).lines, 2);
}

TEST(TextMaterialsTable, UnknownMaterialFallsBackAndLogsOnce) {
    // The capture has to exist before the first Resolve, which is the call expected to log.
    LogCapture cap;
    EXPECT_TRUE(TextMaterials::Contains("Grobold Atlas Material Yellow Shadow"));
    const auto& m = TextMaterials::Resolve("Grobold Atlas Material Purple Sparkle");
    TextMaterials::Resolve("Grobold Atlas Material Purple Sparkle");
    EXPECT_EQ(m.outline.a, 0.f);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Text material not found: Grobold Atlas Material Purple Sparkle"), 1);
}

}  // namespace
