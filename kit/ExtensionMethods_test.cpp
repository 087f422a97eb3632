/*
 * Pins the results of the kit's static helpers with fixed inputs, table rows and small scenes.
 * Text, number and record tests compare exact values, while results drawn from the random
 * generator are checked by range, size and distinctness, since their order is not fixed by
 * contract. The camera and transform tests set up a Runtime before they create objects. The sprite
 * check also steps that Runtime, because a load finishes one frame after the call.
 */
#include "kit/ExtensionMethods.h"

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using WickerTools::ExtensionMethods;

namespace {

// Stand-ins of the kit-extras records with the fields the functions read.
struct Item {
    std::string type, id;
    int amount = 0, max = 0;
};
struct LootBoxData {
    std::string id;
};
struct QuadraticFunction {
    float a = 0, b = 0, c = 0;
};

TEST(ExtensionMethodsTest, BigNumbers) {
    struct Case {
        std::string digits;
        bool space;
        std::string text;
    };
    // 4 + 66 = 70 digits, the first length that gives "o_O"; the row with 4 + 65 = 69 digits is
    // the longest that still gets a letter suffix.
    const std::string d70 = "1234" + std::string(66, '5');
    // Surplus digits are cut, not rounded: 123456 is 123.456 thousand and gives "123.4K", where
    // rounding would give "123.5K". From a million up one decimal is kept whatever the leading
    // group's length. A requested space is added even without a suffix ("999 ") and comes on top
    // of the one already in " o_O", hence the two blanks in the last row.
    const Case cases[] = {
        {"", false, "-1"},
        {"7", false, "7"},
        {"999", false, "999"},
        {"999", true, "999 "},
        {"1234", false, "1.23K"},
        {"12345", false, "12.3K"},
        {"123456", false, "123.4K"},
        {"1234567", false, "1.2M"},
        {"1234567890", false, "1.2B"},
        {"1234567890123", false, "1.2T"},
        {"1234" + std::string(12, '0'), false, "1.2AA"},
        {"1234" + std::string(65, '0'), false, "123.4AR"},
        {d70, false, "1.2 o_O"},
        {d70, true, "1.2  o_O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits.size());
        EXPECT_EQ(ExtensionMethods::GetBigNumWithPrefix(c.digits, c.space), c.text);
    }
}

TEST(ExtensionMethodsTest, GetSafeGivesTheDefaultOutsideTheRange) {
    const std::vector<std::string> pictures{"head_0", "head_1"};
    EXPECT_EQ(ExtensionMethods::GetSafe(pictures, 1), "head_1");
    // With two elements the valid indexes are 0 and 1, so -1 and 2 are the nearest misses on
    // either side.
    EXPECT_EQ(ExtensionMethods::GetSafe(pictures, -1), "");
    EXPECT_EQ(ExtensionMethods::GetSafe(pictures, 2), "");
    // The null pointer needs a type: a bare nullptr would leave the template nothing to deduce the
    // collection from.
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ExtensionMethods::GetSafe(missing, 0), 0);
    EXPECT_TRUE(ExtensionMethods::IsNullOrEmpty(missing));
    EXPECT_EQ(ExtensionMethods::Random(std::vector<int>{}), 0);
}

TEST(ExtensionMethodsTest, TextsAndNumbers) {
    EXPECT_EQ(ExtensionMethods::ToPercent(0.5f, true), "50%");
    EXPECT_EQ(ExtensionMethods::ToPercent(0.999f, false), "99");
    // The floor goes towards minus infinity: -0.001 * 100 is -0.1, which gives -1, where
    // truncation would give 0.
    EXPECT_EQ(ExtensionMethods::ToPercent(-0.001f, false), "-1");
    // NaN has no floor to convert, so it reads as 0. The next two cases leave the int range, 3e7 *
    // 100 being 3e9, and are held at the largest and smallest int.
    EXPECT_EQ(ExtensionMethods::ToPercent(std::numeric_limits<float>::quiet_NaN(), true), "0%");
    EXPECT_EQ(ExtensionMethods::ToPercent(3e7f, false), "2147483647");
    EXPECT_EQ(ExtensionMethods::ToPercent(-std::numeric_limits<float>::infinity(), false), "-2147483648");
    // The tab stays: only blanks, line feeds and carriage returns are removed.
    EXPECT_EQ(ExtensionMethods::RemoveNewLinesAndSpaces(" a b\r\n\tc "), "ab\tc");
    // After the removal the text is "a,b,,c"; the empty piece between the two commas is skipped,
    // so three entries remain.
    EXPECT_EQ(ExtensionMethods::AsList(" a, b,,\nc ", ','), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(ExtensionMethods::AsList("", ','));
}

TEST(ExtensionMethodsTest, QuadraticFunctionsFromText) {
    // The comma in "1,5" is a decimal point, "3e1" shows that exponents are read, and pieces after
    // the third have no effect.
    auto q = ExtensionMethods::AsQuadraticFunction<QuadraticFunction>("1,5|-2|3e1|ignored");
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(q->a, 1.5f);
    EXPECT_FLOAT_EQ(q->b, -2.f);
    EXPECT_FLOAT_EQ(q->c, 30.f);
    // Each text breaks one rule: no text at all, too few pieces, a piece that is no number, an
    // empty middle piece, and an infinite value.
    for (const char* bad : {"", "1|2", "1|x|3", "1||3", "1|2|inf"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ExtensionMethods::AsQuadraticFunction<QuadraticFunction>(bad));
    }
}

TEST(ExtensionMethodsTest, KitRecords) {
    const Item sword{"weapon", "sword"};
    const Item other{"weapon", "axe"};
    const Item noType{"", "sword"};
    EXPECT_TRUE(ExtensionMethods::TypeUIDEqual(&sword, &sword));
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(&sword, &other));
    // An empty type never matches, so even a record compared with itself is unequal.
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(&noType, &noType));
    // The record type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual<Item>(&sword, nullptr));
    // Two equal records follow a different one, so the pointer compared below shows both that the
    // first match wins and that it points into the list itself, not at a copy.
    const std::vector<Item> list{other, sword, sword};
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(&list, &sword), &list[1]);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID<Item>(nullptr, &sword), nullptr);
    const LootBoxData free{}, taken{"box"};
    EXPECT_TRUE(ExtensionMethods::IsEmpty(&free));
    EXPECT_TRUE(ExtensionMethods::IsEmpty<LootBoxData>(nullptr));
    EXPECT_FALSE(ExtensionMethods::IsEmpty(&taken));
}

TEST(ExtensionMethodsTest, RandomNumbersAndLists) {
    // A fixed seed makes the draws below repeat from run to run.
    Engine::Random::InitState(7);
    EXPECT_TRUE(ExtensionMethods::RndNums(3, 3, 0).empty());
    EXPECT_TRUE(ExtensionMethods::RndNums(0, 3, 4).empty());
    // Asking for 4 numbers out of 4 leaves nothing to choose, so the order is ascending and can be
    // compared exactly.
    EXPECT_EQ(ExtensionMethods::RndNums(0, 4, 4), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<int> some = ExtensionMethods::RndNums(10, 20, 5);
    EXPECT_EQ(some.size(), 5u);
    // A set drops duplicates, so its size stays 5 only when the five numbers are distinct.
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 5u);
    for (int n : some) EXPECT_TRUE(n >= 10 && n < 20);
    // A range far wider than the amount is drawn from, never listed whole.
    const std::vector<int> wide =
        ExtensionMethods::RndNums(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 3);
    EXPECT_EQ(std::set<int>(wide.begin(), wide.end()).size(), 3u);
    // The upper bound is exclusive, so the largest int itself may not be drawn.
    for (int n : wide) EXPECT_LT(n, std::numeric_limits<int>::max());

    for (int i = 0; i < 50; ++i) {
        const int near = ExtensionMethods::RandomNear(1, 5);  // lo raised to 1, hi 6
        EXPECT_TRUE(near >= 1 && near < 6);
    }
    std::vector<int> deck{1, 2, 3, 4, 5, 6};
    ExtensionMethods::Shuffle(deck);
    // The order after a shuffle is random; comparing multisets checks that no element was lost or
    // doubled.
    EXPECT_EQ(std::multiset<int>(deck.begin(), deck.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));

    const std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(Item{"t", "i"}), nullptr};
    auto copies = ExtensionMethods::CopyList(&items);
    ASSERT_TRUE(copies);
    // The pointers differ while the id is equal: the shared object was cloned, not shared again.
    // The null entry keeps its place in the copy.
    EXPECT_NE((*copies)[0], items[0]);
    EXPECT_EQ((*copies)[0]->id, "i");
    EXPECT_EQ((*copies)[1], nullptr);
    EXPECT_FALSE(ExtensionMethods::CopyList<int>(nullptr));
}

TEST(ExtensionMethodsTest, VectorsAndScreen) {
    struct Case {
        Engine::Vector2 v;
        float angle;
    };
    // One vector per quarter turn, going clockwise from +y.
    for (const Case& c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, 270}}) {
        EXPECT_NEAR(ExtensionMethods::Angle(c.v), c.angle, 1e-4);
    }
    // Rotate turns the other way from Angle: 90 degrees takes +x to +y. The tolerance is needed
    // because the cosine of 90 degrees is not exactly 0 in floating point.
    const Engine::Vector2 turned = ExtensionMethods::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);

    // 10 x 10 world units on 100 x 100 pixels, centred on the origin.
    Engine::Runtime rt;
    Engine::Screen::SetSize(100, 100);
    // The two checks without a camera have to run before the camera object is created.
    EXPECT_EQ(ExtensionMethods::MainCamera(), nullptr);
    EXPECT_EQ(ExtensionMethods::WorldToCanvasCoords({2.5f, -5, 0}, {800, 600}), Engine::Vector2());
    Engine::Camera* cam = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    EXPECT_EQ(ExtensionMethods::MainCamera(), cam);
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, {0, 0, 0}, 0, 0));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(cam, {-5, 0, 0}, 0, 0));  // on the left edge
    // x = -5 falls on pixel 0, which fails the strict comparison; an offset of 1 moves the left
    // limit to -1, so the same point passes.
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, {-5, 0, 0}, 1, 0));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(cam, {0, 5.2f, 0}, 0, 0));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(nullptr, {0, 0, 0}, 0, 0));

    // x: (2.5 + 5) / 10 = 0.75, minus 0.5 is 0.25, times 800 is 200. y: -5 is the bottom edge, 0 -
    // 0.5 = -0.5, times 600 is -300.
    const Engine::Vector2 canvas = ExtensionMethods::WorldToCanvasCoords({2.5f, -5, 0}, {800, 600});
    EXPECT_FLOAT_EQ(canvas.x, 200);
    EXPECT_FLOAT_EQ(canvas.y, -300);
}

TEST(ExtensionMethodsTest, TransformsByName) {
    Engine::Runtime rt;
    rt.RegisterScene("S", [](Engine::Scene&) {});
    rt.LoadSceneNow("S");
    auto* root = Engine::GameObject::Create("root");
    auto* a = Engine::GameObject::Create("a", &root->transform());
    auto* deep = Engine::GameObject::Create("target", &a->transform());
    Engine::GameObject::Create("target", &root->transform());  // later sibling, found second
    Engine::Transform* r = &root->transform();
    // The search goes down into "a" before it looks at that object's siblings, so the deeper
    // "target" wins over the direct child.
    EXPECT_EQ(ExtensionMethods::FindTransformByName(r, "target"), &deep->transform());
    EXPECT_EQ(ExtensionMethods::FindTransformByName(r, "root"), r);
    EXPECT_EQ(ExtensionMethods::FindTransformByName(r, ""), nullptr);
    EXPECT_EQ(ExtensionMethods::FindTransformByName(r, "none"), nullptr);
    EXPECT_EQ(ExtensionMethods::GetTransformInChildByName(r, "a"), &a->transform());
    // The two lookups differ on a miss: this one falls back to the transform it was given, while
    // FindTransformByName gives nullptr.
    EXPECT_EQ(ExtensionMethods::GetTransformInChildByName(r, "none"), r);
    EXPECT_EQ(ExtensionMethods::FindTransformByNameAndGetComponent<Engine::Component>(r, "a"), nullptr);

    auto* image = Engine::GameObject::Create("icon")->AddComponent<Engine::Image>();
    ExtensionMethods::LoadSpriteAsync(image, "head_archer");
    // Nothing is set during the call itself; the sprite appears only after the step.
    EXPECT_EQ(image->sprite(), "");
    rt.Step(0.02f);
    EXPECT_EQ(image->sprite(), "head_archer");
    ExtensionMethods::LoadSpriteAsync(image, "");
    rt.Step(0.02f);
    // An empty address leaves the earlier sprite in place instead of clearing it.
    EXPECT_EQ(image->sprite(), "head_archer");
}

}  // namespace
