/*
 * Table-driven checks of UTF-8 repair and white-space trimming. Each repair case runs one input
 * through Repair and IsValid and ties the two together: the input counts as valid exactly when
 * nothing was replaced, and the expected output must itself be valid. The trim cases compare the
 * bytes that remain.
 */
#include "platform/serial/Utf8.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Case {
    const char* what;
    std::string in;
    std::string out;
    int replaced;
};

TEST(Utf8, RepairsEachIllFormedSubsequenceWithOneReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    // The count depends on how far a sequence could still have been valid. E2 82 is a proper
    // start, so cutting it off costs one replacement, while A0 cannot follow ED, so ED A0 80
    // breaks into three.
    const Case cases[] = {
        {"ASCII and valid multi-byte text unchanged", "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80",
         "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", 0},
        {"U+FFFD itself is valid", r + r, r + r, 0},
        {"stray continuation byte", "a\x80z", "a" + r + "z", 1},
        {"overlong two-byte form", "\xC0\xAF", r + r, 2},
        {"surrogate half", "\xED\xA0\x80", r + r + r, 3},
        {"cut-off three-byte sequence counts once", "\xE2\x82z", r + "z", 1},
        {"cut-off at the end", "ab\xF0\x9F\x98", "ab" + r, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r, 4},
        {"invalid lead byte", "\xFF", r, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at -1 so that a case expecting 0 fails unless Repair writes the count.
        int replaced = -1;
        EXPECT_EQ(Utf8::Repair(c.in, &replaced), c.out);
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_EQ(Utf8::IsValid(c.in), c.replaced == 0);
        EXPECT_TRUE(Utf8::IsValid(c.out));
    }
}

TEST(Utf8, TrimRemovesEveryUnicodeWhiteSpaceAtTheEndsOnly) {
    // The literal with an inner U+00A0 is split because the hex escape would otherwise take the A
    // after it as another digit.
    struct TrimCase {
        const char* in;
        const char* out;
    } cases[] = {
        {" \t\r\nSID_A\v\f ", "SID_A"},
        {"\xC2\xA0SID_A\xC2\xA0", "SID_A"},                  // U+00A0
        {"\xE3\x80\x80SID_A\xE3\x80\x80", "SID_A"},          // U+3000
        {"\xE2\x80\xA8\xE2\x80\x89SID_A\xC2\x85", "SID_A"},  // U+2028, U+2009, U+0085
        {"SID\xC2\xA0"
         "A",
         "SID\xC2\xA0"
         "A"},                                       // inside: kept
        {"\xE2\x80\x8BSID_A", "\xE2\x80\x8BSID_A"},  // U+200B is not white space
        {"SID_A\xC3\xA9", "SID_A\xC3\xA9"},          // a letter at the end
        {"\xA0SID_A\xC2", "\xA0SID_A\xC2"},          // broken bytes are not white space
        {"\xC2\xA0 \xE3\x80\x80", ""},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8::TrimWhiteSpace(c.in), c.out);
    }
}

}  // namespace
}  // namespace Engine
