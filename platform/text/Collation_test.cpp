/*
 * Pins the sort order on a mixed list and on single pairs.
 */
#include "platform/text/Collation.h"

#include <gtest/gtest.h>

using Engine::Collation;

TEST(Collation, OrdersLettersBeforeCaseAndPunctuationLikeTheRootCollation) {
    std::vector<std::string> items{"b", "Sword|1", "SwordLong|0", "apple", "Apple", "sword", "Zeal", "épée"};
    Collation::Sort(items);
    // By bytes "L" (0x4C) precedes "|" (0x7C), which would put "SwordLong|0" before "Sword|1".
    EXPECT_EQ(items,
              (std::vector<std::string>{"apple", "Apple", "b", "épée", "sword", "Sword|1", "SwordLong|0", "Zeal"}));
    EXPECT_EQ(Collation::Compare("abc", "abc"), 0);
    EXPECT_LT(Collation::Compare("a", "B"), 0);  // byte order would say otherwise
}
