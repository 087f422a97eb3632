/*
 * Pins the scrambled form with fixed vectors, as a change to it would make stored values
 * unreadable, and checks round trips, refused input and the Base64 decoder underneath.
 */
#include "kit/XOREncryption.h"

#include "kit/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(XOREncryptionTest, KnownVectors) {
    struct Case {
        const char* value;
        const char* key;
        const char* scrambled;
    };
    // "hello" with "k" (0x6B): 0x68 ^ 0x6B = 3, then 14, 7, 7 and 4, which Base64 writes as
    // "Aw4HBwQ=".
    const Case cases[] = {
        {"hello", "k", "Aw4HBwQ="},
        {"A", "B", "Aw=="},
        {"", "k", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(XOREncryption::Encrypt(c.value, c.key), c.scrambled);
        EXPECT_EQ(XOREncryption::Decrypt(c.scrambled, c.key), c.value);
    }
}

TEST(XOREncryptionTest, NonAsciiTextRoundTripsWithAnyKey) {
    const std::string text = "Привет, мир — 城堡 🎲 \"quoted\"\n";
    // The key is applied byte by byte, so scrambling cuts across multi-byte characters; the second
    // pass restores every byte, and Repair then has nothing to replace.
    for (const char* key : {"k", "ключ-🔑", "0123456789abcdef0123456789abcdef0123Wk7#rB2q!Lm"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(XOREncryption::Decrypt(XOREncryption::Encrypt(text, key), key), text);
    }
}

TEST(XOREncryptionTest, InvalidInputGivesNothingOrReplacementCharacters) {
    std::string error;
    EXPECT_FALSE(XOREncryption::Decrypt("%%%", "k", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(XOREncryption::Decrypt("QQ=", "k"));   // length not a multiple of four
    EXPECT_FALSE(XOREncryption::Decrypt("Q===", "k"));  // three padding characters
    // 0x94 ^ 'k' = 0xFF, which is not UTF-8.
    EXPECT_EQ(XOREncryption::Decrypt("lA==", "k"), "\xEF\xBF\xBD");
}

TEST(Base64Test, WhiteSpaceIsSkippedAndPaddingOnlyAtTheEnd) {
    EXPECT_EQ(WickerTools::Base64::Decode(" Aw4H\nBwQ= "), (std::vector<std::uint8_t>{3, 14, 7, 7, 4}));
    EXPECT_FALSE(WickerTools::Base64::Decode("A=w4"));
}

}  // namespace
