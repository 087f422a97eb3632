/*
 * Checks that listed names map back to their values, while an unlisted value reads as its number
 * and number text does not parse.
 */
#include "platform/core/EnumNames.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The gap between 1 and 5 leaves 3 as a representable value without a name.
enum class Tint { Red = 0, Green = 1, Blue = 5 };

const EnumNames<Tint> kTints{{Tint::Red, "Red"}, {Tint::Green, "Green"}, {Tint::Blue, "Blue"}};

TEST(EnumNames, NamesParseBackAndAValueWithoutANameReadsAsItsNumber) {
    for (Tint t : {Tint::Red, Tint::Green, Tint::Blue}) {
        SCOPED_TRACE(static_cast<int>(t));
        EXPECT_EQ(kTints.Parse(kTints.Name(t)), t);
    }
    EXPECT_EQ(kTints.Name(static_cast<Tint>(3)), "3");
    EXPECT_EQ(kTints.Name(static_cast<Tint>(-7)), "-7");
    EXPECT_FALSE(kTints.Find(static_cast<Tint>(3)));
    EXPECT_FALSE(kTints.Parse("red"));  // names are exact
    EXPECT_FALSE(kTints.Parse("1"));
}

}  // namespace
}  // namespace Engine
