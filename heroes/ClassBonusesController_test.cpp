/*
 * Checks that hp and attack bonuses add up separately for a class name, that a class without a
 * bonus reads 0, and that Dispose returns the totals to 0.
 */
#include "heroes/ClassBonusesController.h"

#include <gtest/gtest.h>

TEST(ClassBonusesControllerTest, AddsPerClassAndKindUntilDisposed) {
    // The totals are static, so whatever an earlier test in this process added is dropped first.
    ClassBonusesController::Dispose();
    ClassBonusesController::AddHpBonus("Warrior", 5);
    ClassBonusesController::AddHpBonus("Warrior", 7);
    ClassBonusesController::AddAttackBonus("Warrior", -3);
    ClassBonusesController::AddAttackBonus("Archer", 4);
    EXPECT_EQ(ClassBonusesController::GetHpBonus("Warrior"), 12);
    EXPECT_EQ(ClassBonusesController::GetAttackBonus("Warrior"), -3);
    EXPECT_EQ(ClassBonusesController::GetHpBonus("Archer"), 0);
    EXPECT_EQ(ClassBonusesController::GetAttackBonus("Archer"), 4);
    EXPECT_EQ(ClassBonusesController::GetHpBonus("Adventurer"), 0);
    ClassBonusesController::Dispose();
    EXPECT_EQ(ClassBonusesController::GetHpBonus("Warrior"), 0);
    EXPECT_EQ(ClassBonusesController::GetAttackBonus("Archer"), 0);
}
