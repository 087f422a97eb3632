/*
 * Checks how CSV text turns into named sprite definitions, and what a caller gets when a cell, a
 * name or a file is bad. Each test builds its own catalogue, so no entries carry over between
 * tests. Where messages are counted, the LogCapture is created before the call expected to log
 * them. The last test loads the table that RenderConfig points to instead of inline text, so it
 * checks data as well as code.
 */
#include "platform/render/SpriteCatalogue.h"

#include "platform/core/Log.h"
#include "platform/render/RenderConfig.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SpriteCatalogue, ReadsRowsWithDefaultsForEmptyCells) {
    SpriteCatalogue sprites;
    // The second row quotes its name, so the comma inside belongs to the name and the eight cells
    // after it are empty.
    sprites.LoadText(
        "name,shape,color,glyph,glyphColor,border,borderColor,width,height\n"
        "coin,circle,#F5C542,$,#8A5A00,2,#B8860B,64,48\n"
        "\"plain, quoted\",,,,,,,,\n",
        "sprites.csv");
    ASSERT_EQ(sprites.Size(), 2u);
    const SpriteDef* coin = sprites.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->shape, SpriteShape::Circle);
    EXPECT_EQ(coin->color.ToHex(), "F5C542FF");
    EXPECT_EQ(coin->glyph, "$");
    // A filled glyphColor cell turns the automatic glyph colour off; the row below leaves the cell
    // empty and keeps it on.
    EXPECT_FALSE(coin->autoGlyphColor);
    EXPECT_EQ(coin->glyphColor.ToHex(), "8A5A00FF");
    EXPECT_FLOAT_EQ(coin->border, 2.f);
    EXPECT_EQ(coin->borderColor.ToHex(), "B8860BFF");
    EXPECT_EQ(coin->width, 64);
    EXPECT_EQ(coin->height, 48);

    const SpriteDef* plain = sprites.Find("plain, quoted");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->shape, SpriteShape::Rect);
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_TRUE(plain->autoGlyphColor);
    EXPECT_FLOAT_EQ(plain->border, 0.f);
    EXPECT_EQ(plain->width, 64);
}

TEST(SpriteCatalogue, ReportsBadCellsWithFileAndLineAndKeepsTheRow) {
    LogCapture log;
    SpriteCatalogue sprites;
    sprites.LoadText(
        "name,shape,color,border,width,flavour\n"
        "gem,blob,#31C7E8,-1,64\n"
        "\n"
        "mana,circle,purple,2,0\n"
        ",circle,#FFFFFF,,\n"
        "gem,diamond,,,\n",
        "test.csv");
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv: unknown sprite column \"flavour\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv:2: bad shape \"blob\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv:2: bad border \"-1\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv:4: bad color \"purple\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv:4: bad width \"0\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv:5: sprite row without a name skipped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "test.csv:6: sprite \"gem\" defined again; this row wins"), 1);

    // Four rows carry data, but the nameless one is skipped and the second gem replaces the first,
    // which leaves gem and mana.
    ASSERT_EQ(sprites.Size(), 2u);
    EXPECT_EQ(sprites.Find("gem")->shape, SpriteShape::Diamond);
    const SpriteDef* mana = sprites.Find("mana");
    // Only the bad cells fall back to defaults: colour and width do, while the valid border of 2
    // from the same row is kept.
    EXPECT_EQ(mana->color, Color::White());
    EXPECT_EQ(mana->width, 64);
    EXPECT_FLOAT_EQ(mana->border, 2.f);
}

TEST(SpriteCatalogue, UnknownNamesGetAPlaceholderAndOneWarning) {
    LogCapture log;
    SpriteCatalogue sprites;
    const SpriteDef& first = sprites.Resolve("Münzen_icon");
    const SpriteDef& again = sprites.Resolve("Münzen_icon");
    // The same address for both calls shows that the placeholder is stored, not built anew for
    // each request.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.color.ToHex(), "FF00FFFF");
    // The glyph is two characters but three UTF-8 bytes, so the name must be cut between
    // characters; a cut after two bytes would split the ü.
    EXPECT_EQ(first.glyph, "Mü");
    EXPECT_EQ(log.CountContaining("Münzen_icon"), 1);
    // Resolving an unknown name must not make it count as an authored sprite.
    EXPECT_FALSE(sprites.Contains("Münzen_icon"));
}

TEST(SpriteCatalogue, MissingFileIsAnErrorAndLeavesItEmpty) {
    LogCapture log;
    SpriteCatalogue sprites;
    EXPECT_FALSE(sprites.LoadFile("/nonexistent/sprites.csv"));
    EXPECT_EQ(sprites.Size(), 0u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(SpriteCatalogue, AuthoredTableLoadsCleanly) {
    LogCapture log;
    SpriteCatalogue sprites = RenderConfig{}.LoadSprites();
    // A single warning fails the test, so a bad cell or a repeated name in the table shows up
    // here.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
    for (const char* name : {"button_green", "button_close", "coin", "gem", "mana", "pickaxe", "Adventurer", "Warrior",
                             "Archer", "panel", "window_background", "progress_bar_back", "progress_bar_fill"}) {
        EXPECT_TRUE(sprites.Contains(name)) << name;
    }
    EXPECT_TRUE(sprites.Contains(SpriteCatalogue::AtlasEntryName("icons_currency", 4)));
    EXPECT_EQ(SpriteCatalogue::AtlasEntryName("icons_currency", 4), "icons_currency/4");
}

}  // namespace
}  // namespace Engine
