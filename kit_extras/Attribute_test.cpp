/*
 * Checks the modifier rules from the inside out: first the arithmetic on a single Attribute, then
 * combining, reverting and parsing modifiers, then the AttributeSet with its events, and last a
 * trigger zone run through the physics steps. LogCapture is used where a refusal shows in the
 * error log, so the exact message texts are part of what is tested.
 */
#include "kit_extras/ApplyAttributeMFsOnTrigger2D.h"
#include "kit_extras/AttributeModifiersStatics.h"
#include "kit_extras/AttributeSet.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Type = AttributeModifier::EModifierType;

namespace {

// Takes the type and value first, unlike the struct's field order, and defaults to attribute 1,
// the id that most cases use.
AttributeModifier Mf(Type type, float value, std::int32_t flags = 0, int attribute = 1) {
    return {attribute, type, value, flags};
}

TEST(AttributeTest, ValueRulesFollowOrClampTheRange) {
    struct Case {
        const char* what;
        AttributeModifier mf;
        Attribute expected;
    };
    const Attribute start{1, 0, 10, 8};
    // All cases start from 8 in a range of 0 to 10, so adding 5 reaches 13 and passes the maximum
    // by 3. Expected fields are id, minimum, maximum and current value.
    const Case cases[] = {
        {"add grows the max", Mf(Type::ADD, 5), {1, 0, 13, 13}},
        {"overflow keeps the max", Mf(Type::ADD, 5, AttributeModifier::OVERFLOW), {1, 0, 10, 13}},
        {"clamp", Mf(Type::ADD, 5, AttributeModifier::CLAMP), {1, 0, 10, 10}},
        {"set below min moves the min", Mf(Type::SET, -3), {1, -3, 10, -3}},
        {"round does nothing to add", Mf(Type::ADD, 0.5f, AttributeModifier::ROUND), {1, 0, 10, 8.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attribute a = start;
        EXPECT_TRUE(a.ApplyAttributeMF(c.mf));
        EXPECT_EQ(a, c.expected);
    }
}

TEST(AttributeTest, MultiplyRoundsHalvesToEvenAndRefusesZero) {
    // The products are 2.5, 3.5 and -2.5, exact ties in binary floating point. Going to the even
    // neighbour gives 2, 4 and -2, where rounding halves away from zero would give 3, 4 and -3.
    // The range is wide enough for the bounds step to change nothing.
    for (auto [from, to] : {std::pair{5.f, 2.f}, {7.f, 4.f}, {-5.f, -2.f}}) {
        Attribute a{1, -10, 10, from};
        a.ApplyAttributeMF(Mf(Type::MULTIPLY, 0.5f, AttributeModifier::ROUND));
        EXPECT_EQ(a.currentValue, to) << from;
    }
    LogCapture log;
    Attribute a{1, 0, 10, 8};
    // True although the multiplication is refused, because only that step is skipped.
    EXPECT_TRUE(a.ApplyAttributeMF(Mf(Type::MULTIPLY, 0)));
    EXPECT_EQ(a.currentValue, 8);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Multiply attribute bu 0 is not allowed yet:)"));
}

TEST(AttributeTest, MaximumRulesRefillOnlyWithClamp) {
    Attribute a{1, 0, 10, 5};
    // The maximum becomes 10 + 5 = 15 and CLAMP then lifts the current value from 5 to 15.
    a.ApplyAttributeMaxValueMF(Mf(Type::ADD, 5, AttributeModifier::CLAMP));
    EXPECT_EQ(a, (Attribute{1, 0, 15, 15}));
    Attribute b{1, 0, 10, 5};
    b.ApplyAttributeMaxValueMF(Mf(Type::MULTIPLY, 1.25f, AttributeModifier::ROUND));
    EXPECT_EQ(b, (Attribute{1, 0, 12, 5}));  // 12.5 rounds to even
}

TEST(AttributeTest, BadModifiersAreRefusedWithTheirTexts) {
    LogCapture log;
    Attribute a{2, 0, 10, 5};
    // The modifier names attribute 3 but the target is 2. A wrong id logs its own text and then
    // the general one, hence a count of 1 below.
    EXPECT_FALSE(a.ApplyAttributeMF(Mf(Type::ADD, 1, 0, 3)));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Trying to apply wrong modifier to the attribute!  MF: 3  ATTRIB: 2 "));
    EXPECT_EQ(log.Count(LogLevel::Error, "ApplyAttributeMF -> Bad Parameters!"), 1);
    EXPECT_FALSE(a.ApplyAttributeMaxValueMF(Mf(Type::NONE, 1, 0, 2)));
    // Type 9 passes IsValid and is refused only in the switch, while NONE above already fails
    // IsValid. Each adds one general error, which brings the count to 3.
    EXPECT_FALSE(a.ApplyAttributeMF(Mf(static_cast<Type>(9), 1, 0, 2)));
    EXPECT_EQ(log.Count(LogLevel::Error, "ApplyAttributeMF -> Bad Parameters!"), 3);
    EXPECT_EQ(a, (Attribute{2, 0, 10, 5}));
}

TEST(AttributeModifiersTest, CombineAndRevert) {
    EXPECT_EQ(AttributeModifiersStatics::Combine(Mf(Type::ADD, 2), Mf(Type::ADD, 3)), Mf(Type::ADD, 5));
    // Mixed types multiply: 2 * 3 = 6. The type comes from the first operand and the flags 1 and 4
    // join to 5.
    EXPECT_EQ(AttributeModifiersStatics::Combine(Mf(Type::ADD, 2, 1), Mf(Type::MULTIPLY, 3, 4)), Mf(Type::ADD, 6, 5));
    EXPECT_EQ(AttributeModifiersStatics::Combine(Mf(Type::MULTIPLY, 2), Mf(Type::ADD, 3)), Mf(Type::MULTIPLY, 6));
    EXPECT_EQ(AttributeModifiersStatics::Combine(Mf(Type::ADD, 2), Mf(Type::ADD, 3, 0, 2)), AttributeModifier{});
    LogCapture log;
    EXPECT_EQ(AttributeModifiersStatics::Combine(Mf(Type::SET, 2), Mf(Type::ADD, 3)), AttributeModifier{});
    EXPECT_TRUE(log.Has(LogLevel::Error, "Don't allow to combine SET type Attribute Modifiers!"));
    // The fold reaches 1 + 3 = 4, then meets attribute 9 and becomes empty. The last entry has the
    // right attribute but cannot bring the sum back.
    const std::vector<AttributeModifier> list{Mf(Type::ADD, 3), Mf(Type::ADD, 4, 0, 9), Mf(Type::ADD, 1)};
    EXPECT_EQ(AttributeModifiersStatics::Combined(Mf(Type::ADD, 1), &list), AttributeModifier{});
    EXPECT_EQ(AttributeModifiersStatics::Combined(Mf(Type::ADD, 1), nullptr), Mf(Type::ADD, 1));

    // 1 / 4 = 0.25, and flag 16 survives the reversal.
    EXPECT_EQ(AttributeModifiersStatics::Revert(Mf(Type::MULTIPLY, 4, 16)), Mf(Type::MULTIPLY, 0.25f, 16));
    EXPECT_EQ(AttributeModifiersStatics::Revert(Mf(Type::ADD, 3)), Mf(Type::ADD, -3));
    EXPECT_EQ(AttributeModifiersStatics::Revert(Mf(Type::SET, 3)), Mf(Type::SET, 3));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to generate Revert for AttributeModifier type: SET"));
    EXPECT_EQ(AttributeModifiersStatics::Revert(Mf(Type::MULTIPLY, 0)), Mf(Type::MULTIPLY, 0));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Multiply value is 0!"));
}

TEST(AttributeModifiersTest, TextForm) {
    struct Case {
        const char* text;
        AttributeModifier expected;
    };
    // Covers a decimal comma, a lower-case type name, a numeric type with blanks and an exponent
    // in the value (-2e1 = -20), an unknown flag that is skipped (8 + 16 = 24), a fifth field that
    // drops the flags, and texts that fail on the id, a lacking value, a bad value or being empty.
    const Case cases[] = {
        {"5|ADD|1,5|CLAMP,FIRE", {5, Type::ADD, 1.5f, 5}},
        {"5|add|1", {}},
        {"5|2| -2e1 ", {5, Type::MULTIPLY, -20, 0}},
        {"5|SET|1|ICE,bogus,ROUND", {5, Type::SET, 1, 24}},
        {"5|SET|1|ICE|extra", {5, Type::SET, 1, 0}},
        {"x|ADD|1", {}},
        {"5|ADD", {}},
        {"5|ADD|one", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(AttributeModifiersStatics::FromString(c.text), c.expected) << c.text;
}

class AttributeSetTest : public ::testing::Test {
protected:
    // A constructor body runs after the members are built, so rt already exists when the unit is
    // created.
    AttributeSetTest() { set = Engine::GameObject::Create("unit")->AddComponent<AttributeSet>(); }
    Engine::Runtime rt;
    AttributeSet* set = nullptr;
};

TEST_F(AttributeSetTest, ModifiersPassThePreListenersAndAreReported) {
    std::vector<Attribute> changes;
    // Attached before AddAttributes, so the two additions are recorded as well.
    set->e_onAttributeChange += [&](const Attribute& a, const AttributeModifier&) { changes.push_back(a); };
    const std::vector<Attribute> attrs{{1, 0, 10, 5}, {2, 0, 3, 3}};
    set->AddAttributes(&attrs);
    EXPECT_EQ(changes.size(), 2u);
    // Doubles each modifier before it is applied: ADD 1 becomes ADD 2, and 5 + 2 = 7.
    set->e_onPreAttributeChange += [](AttributeModifier& mf) { mf.value *= 2; };
    EXPECT_TRUE(set->ApplyAttributeModifier(Mf(Type::ADD, 1, AttributeModifier::CLAMP)));
    EXPECT_EQ(set->GetAttributeValue(1), 7);
    EXPECT_EQ(changes.back(), (Attribute{1, 0, 10, 7}));

    LogCapture log;
    EXPECT_FALSE(set->ApplyAttributeModifier(Mf(Type::ADD, 1, 0, 4)));
    EXPECT_TRUE(log.Has(LogLevel::Error, "There is not atribute in set: 4"));
    // A refused multiplication still stores and reports.
    changes.clear();
    EXPECT_TRUE(set->ApplyAttributeModifier(Mf(Type::MULTIPLY, 0)));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(AttributeSetTest, BookkeepingReplacesAndRefusesDuplicates) {
    // The repeated id 1 logs both the duplicate and the skip message; id 0 is refused without a
    // message of its own and logs only the skip.
    const std::vector<Attribute> first{{1, 0, 10, 5}, {1, 0, 1, 1}, {0, 0, 1, 1}};
    LogCapture log;
    set->AddAttributes(&first);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Already has attribute: 1"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to add attribute 1 -> skip..."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to add attribute 0 -> skip..."));
    const std::vector<Attribute> second{{2, 0, 1, 1}};
    set->AddAttributes(&second);
    // The second list replaced the whole map instead of merging into it.
    EXPECT_FALSE(set->HasAttribute(1));
    EXPECT_TRUE(set->SetAttribute({2, 0, 9, 9}));
    EXPECT_EQ(set->GetAttribute(2).maxValue, 9);
    EXPECT_EQ(set->GetAttribute(7), Attribute{});
    // A null list is refused before the map is touched, so attribute 2 is still there afterwards.
    set->AddAttributes(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Bad attributes list parameter!"));
    EXPECT_TRUE(set->HasAttribute(2));
}

TEST_F(AttributeSetTest, TriggerAppliesItsModifiersToWhatEnters) {
    const std::vector<Attribute> attrs{{1, 0, 10, 5}};
    set->AddAttributes(&attrs);
    set->gameObject().AddComponent<Engine::CircleCollider2D>();
    auto* zone = Engine::GameObject::Create("zone");
    zone->AddComponent<Engine::CircleCollider2D>()->isTrigger = true;
    auto* apply = zone->AddComponent<ApplyAttributeMFsOnTrigger2D>();
    // The order shows in the result: (5 + 1) * 2 = 12, while multiplying first would give 11.
    // Without CLAMP the value may pass the maximum of 10.
    apply->Init(2, std::vector<AttributeModifier>{Mf(Type::ADD, 1), Mf(Type::MULTIPLY, 2)});
    EXPECT_EQ(zone->transform().localScale(), (Engine::Vector3{2, 2, 2}));
    // Several steps make a repeated application visible: a second round would give (12 + 1) * 2 =
    // 26.
    for (int i = 0; i < 5; ++i) rt.Step(0.02f);
    EXPECT_EQ(set->GetAttributeValue(1), 12);  // once, on entry
}

}  // namespace
