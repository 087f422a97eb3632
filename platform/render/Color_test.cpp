/*
 * Checks hex parsing, its failure path and the conversion to bytes. Colours are mostly compared as
 * bytes, which avoids float rounding.
 */
#include "platform/render/Color.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Color, ParsesTheHexForms) {
    struct Case {
        const char* text;
        Rgba8 expected;
    };
    // Covers both cases of letters, an optional '#', and missing alpha read as FF; "0008" doubles
    // its last digit to 0x88.
    const Case cases[] = {
        {"#81170F", {0x81, 0x17, 0x0F, 0xFF}},   {"81170FFF", {0x81, 0x17, 0x0F, 0xFF}},
        {"#ffd40080", {0xFF, 0xD4, 0x00, 0x80}}, {"#fff", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"0008", {0x00, 0x00, 0x00, 0x88}},      {"#4B4744", {0x4B, 0x47, 0x44, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color color;
        ASSERT_TRUE(Color::TryParseHex(c.text, color));
        EXPECT_EQ(color.ToRgba8(), c.expected);
    }
}

TEST(Color, RejectsMalformedHexAndKeepsTheFallback) {
    for (const char* text : {"", "#", "#12345", "#1234567", "zzzzzz", "#12 456", "#0x1234", "#123456789"}) {
        SCOPED_TRACE(text);
        // Starts from black, not the default white, so an unwanted write would show.
        Color out = Color::Black();
        EXPECT_FALSE(Color::TryParseHex(text, out));
        EXPECT_EQ(out, Color::Black());
        EXPECT_EQ(Color::FromHex(text, Color::Clear()), Color::Clear());
    }
}

TEST(Color, HexRoundTripsAndBytesClamp) {
    EXPECT_EQ(Color::FromHex("#81170F").ToHex(), "81170FFF");
    EXPECT_EQ((Color{2.f, -1.f, 0.5f, 1.f}).ToRgba8(), (Rgba8{255, 0, 128, 255}));
}

}  // namespace
}  // namespace Engine
