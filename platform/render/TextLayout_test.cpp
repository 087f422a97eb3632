/*
 * Checks the text helpers and, in the same place, the LruCache template. The text cases pin the
 * edges of line splitting, malformed UTF-8 and the size estimate. The cache cases follow one cache
 * step by step, so each expectation depends on the calls before it.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/LruCache.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(TextLayout, SplitsLinesAtNewlines) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(TextLayout::SplitLines(""), V{});
    EXPECT_EQ(TextLayout::SplitLines("Lvl. 1"), V{"Lvl. 1"});
    EXPECT_EQ(TextLayout::SplitLines("a\r\nb\n"), (V{"a", "b", ""}));
    EXPECT_EQ(TextLayout::SplitLines("\n\n"), (V{"", "", ""}));
}

TEST(TextLayout, CountsCodePointsAndSurvivesBadBytes) {
    EXPECT_EQ(TextLayout::CodePointCount("Coins"), 5);
    // The umlaut takes two bytes and the star three: 10 bytes, 7 code points.
    EXPECT_EQ(TextLayout::CodePointCount("Münze ★"), 7);
    EXPECT_EQ(TextLayout::CodePointCount("\xE2\x98"), 2);  // cut-off sequence
    // The literal is split because a "b" directly after \xFF would be read as part of the hex
    // escape.
    EXPECT_EQ(TextLayout::CodePointCount("a\xFF"
                                         "b"),
              3);                                          // stray byte
    EXPECT_EQ(TextLayout::CodePointCount("\xC3\x28"), 2);  // bad continuation
}

TEST(TextLayout, EstimateGrowsWithTextAndLines) {
    SizeF one = TextLayout::EstimateSize("1000", 20.f);
    EXPECT_FLOAT_EQ(one.w, 44.f);
    EXPECT_FLOAT_EQ(one.h, 24.f);
    SizeF two = TextLayout::EstimateSize("1000\nCoins!", 20.f);
    // The longer line decides: "Coins!" has 6 code points of 11 px.
    EXPECT_FLOAT_EQ(two.w, 66.f);
    EXPECT_FLOAT_EQ(two.h, 48.f);
    SizeF none = TextLayout::EstimateSize("", 20.f);
    EXPECT_FLOAT_EQ(none.w, 0.f);
    EXPECT_FLOAT_EQ(none.h, 0.f);
}

TEST(LruCache, EvictsTheLeastRecentlyUsed) {
    LruCache<int> cache(2);
    cache.Put("a", 1);
    cache.Put("b", 2);
    // Get is itself a use and moves "a" ahead of "b", so removing this check would change what is
    // evicted below.
    ASSERT_NE(cache.Get("a"), nullptr);  // "b" is now the oldest
    cache.Put("c", 3);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Get("b"), nullptr);
    EXPECT_EQ(*cache.Get("a"), 1);
    cache.Put("a", 7);  // replacing keeps one entry
    EXPECT_EQ(*cache.Get("a"), 7);
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(LruCache, ByteBudgetEvictsTheOldestButNeverTheNewest) {
    LruCache<int> cache(100, 10);
    cache.Put("a", 1, 4);
    cache.Put("b", 2, 4);
    cache.Put("c", 3, 4);  // 12 bytes: "a" goes
    EXPECT_EQ(cache.Get("a"), nullptr);
    EXPECT_EQ(cache.Bytes(), 8u);
    // The charge replaces the old 4 bytes: 4 for "c" and 9 for "b" make 13, over the budget of 10.
    cache.Charge("b", 9);  // "b" grows and is the newest: "c" goes
    EXPECT_EQ(cache.Get("c"), nullptr);
    EXPECT_EQ(cache.Bytes(), 9u);
    cache.Put("big", 4, 50);  // over the budget alone: kept, the rest go
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Get("big"), 4);
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace Engine
