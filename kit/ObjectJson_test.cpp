/*
 * Checks the exact JSON text that ObjectJson writes and the rules it follows when reading text
 * back. The sample records pass each field name and field to a visitor through one Visit template,
 * and that single list serves both directions. Most checks compare whole strings, so a change in
 * number format, field order or error wording fails here. The date test depends on the
 * process-wide DeviceClock and has to uninstall its own clock.
 */
#include "kit/ObjectJson.h"

#include "platform/core/DeviceClock.h"

#include <gtest/gtest.h>

#include <memory>

using WickerTools::ObjectJson;

namespace {

enum class Kind { A = 0, B = 3 };

// Points to its own type, so tests can build chains, nested error paths and loops.
struct Node {
    std::string name;
    std::shared_ptr<Node> next;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("next", next);
    }
};

// Visit order is output order, so moving a line in Visit changes the expected text below.
struct Everything {
    bool flag = true;
    int count = -3;
    std::uint64_t big = 18446744073709551615ull;
    float ratio = 2.f;
    double precise = 0.1;
    Kind kind = Kind::B;
    std::string text = "a\"b\\c\n\x01";
    std::optional<std::string> absent;
    std::vector<int> list{1, 2};
    // The last argument is milliseconds: 600 is written as .6 with trailing zeros dropped. No kind
    // is given, and the expected text has neither Z nor an offset.
    DateTime when = DateTime::FromParts(2024, 1, 2, 3, 4, 5, 600);
    template <class V>
    void Visit(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("kind", kind);
        v("text", text);
        v("absent", absent);
        v("list", list);
        v("when", when);
    }
};

TEST(ObjectJsonTest, WritesPublicFieldsByNameWithTheGraphConventions) {
    EXPECT_EQ(ObjectJson::Serialize(Everything{}),
              R"({"flag":true,"count":-3,"big":18446744073709551615,"ratio":2.0,"precise":0.1,"kind":3,)"
              R"("text":"a\"b\\c\n\u0001","absent":null,"list":[1,2],"when":"2024-01-02T03:04:05.6"})");
    EXPECT_EQ(ObjectJson::Serialize(42), "42");
    EXPECT_EQ(ObjectJson::Serialize(std::string("hi")), "\"hi\"");
    EXPECT_EQ(ObjectJson::Serialize(std::shared_ptr<Node>()), "null");
}

TEST(ObjectJsonTest, FloatsUseTheShortestRoundTripText) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values keep a ".0". The switch to an exponent shows at both ends: 123456789012345.0
    // stays fixed while 1e15 does not, and 0.0001 stays fixed while 0.00001 becomes 1E-05.
    const Case cases[] = {
        {1.0, "1.0"},       {-0.5, "-0.5"},     {1e15, "1E+15"},       {123456789012345.0, "123456789012345.0"},
        {0.0001, "0.0001"}, {0.00001, "1E-05"}, {1.5e-300, "1.5E-300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ObjectJson::Serialize(c.value), c.text);
    }
    EXPECT_EQ(ObjectJson::Serialize(1234567890123456.8), "1234567890123456.8");  // 17 digits stay fixed
    EXPECT_EQ(ObjectJson::Serialize(0.1f), "0.1");
    EXPECT_EQ(ObjectJson::Serialize(1e7f), "1E+07");  // floats turn scientific past 7 places
    // Above 1e7 yet still fixed, because its shortest exact text needs all eight digits.
    EXPECT_EQ(ObjectJson::Serialize(16777216.f), "16777216.0");
}

TEST(ObjectJsonTest, DatesCarryTheirKind) {
    // The offset is minus 90 minutes in ticks, which local dates must show as -01:30.
    Engine::ManualClockSource clock(Engine::FromDateParts(2024, 6, 1), -90 * 60 * Engine::kTicksPerSecond);
    Engine::DeviceClock::Install(&clock);
    DateTime local = DateTime::FromParts(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Local);
    DateTime utc = DateTime::FromParts(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(ObjectJson::Serialize(local), "\"2024-06-01T12:00:00-01:30\"");
    EXPECT_EQ(ObjectJson::Serialize(utc), "\"2024-06-01T12:00:00Z\"");
    DateTime back;
    // 12:00 at +00:00 is 12:00 UTC; taking off 90 minutes gives 10:30 local, so an explicit offset
    // is converted to device time.
    ASSERT_TRUE(ObjectJson::Deserialize("\"2024-06-01T12:00:00+00:00\"", back));
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    EXPECT_EQ(back.Hour(), 10);
    EXPECT_EQ(back.Minute(), 30);
    // The clock is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    Engine::DeviceClock::Install(nullptr);
}

TEST(ObjectJsonTest, AReferenceLoopIsSkipped) {
    auto a = std::make_shared<Node>();
    a->name = "a";
    a->next = std::make_shared<Node>();
    a->next->name = "b";
    a->next->next = a;  // back to the start
    // The member that would close the loop is left out entirely, not written as null.
    EXPECT_EQ(ObjectJson::Serialize(a), R"({"name":"a","next":{"name":"b"}})");
    a->next->next.reset();  // break the cycle so the nodes are freed
}

TEST(ObjectJsonTest, ReadingRoundTripsAndIgnoresUnknownMembers) {
    Everything e;
    e.count = 12;
    e.absent = "here";
    // The target starts with {1, 2}, so an empty result proves that reading replaces a list and
    // does not append to it.
    e.list = {};
    Everything back;
    back.count = 0;
    ASSERT_TRUE(ObjectJson::Deserialize(ObjectJson::Serialize(e), back));
    EXPECT_EQ(back.count, 12);
    EXPECT_EQ(back.absent, "here");
    EXPECT_TRUE(back.list.empty());
    EXPECT_EQ(back.when, e.when);
    EXPECT_EQ(back.text, e.text);

    Everything partial;
    // The unknown member holds nested values, which must be skipped as a whole; fields missing
    // from the text keep the target's values.
    ASSERT_TRUE(ObjectJson::Deserialize(R"({"count":5,"unknown":[1,{"x":2}]})", partial));
    EXPECT_EQ(partial.count, 5);
    EXPECT_EQ(partial.ratio, 2.f);
}

TEST(ObjectJsonTest, BadTextsAreErrorsAndLeaveTheTargetAlone) {
    struct Case {
        const char* what;
        const char* text;
    };
    // 3000000000 is above the int maximum of 2147483647. In the trailing text case count itself is
    // valid, yet the target must still hold 77 afterwards.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "{\"count\":"},
        {"wrong type", R"({"count":"five"})"},
        {"out of range", R"({"count":3000000000})"},
        {"fraction for an integer", R"({"count":1.5})"},
        {"trailing text", R"({"count":1} x)"},
        {"bad date", R"({"when":"yesterday"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Everything target;
        target.count = 77;
        std::string error;
        EXPECT_FALSE(ObjectJson::Deserialize(c.text, target, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.count, 77);
    }
    std::string error;
    Everything target;
    ObjectJson::Deserialize(R"({"list":[1,"x"]})", target, &error);
    // The path joins member names with dots and puts zero-based list positions in brackets.
    EXPECT_EQ(error, "Error converting value \"x\" to type 'Int'. Path 'list[1]'.");
    std::shared_ptr<Node> chain;
    ObjectJson::Deserialize(R"({"name":"a","next":{"next":{"name":5}}})", chain, &error);
    EXPECT_EQ(error, "Error converting value 5 to type 'String'. Path 'next.next.name'.");
    // A failure at the root has no member to name, so its path is empty.
    int whole = 0;
    ObjectJson::Deserialize("\"x\"", whole, &error);
    EXPECT_EQ(error, "Error converting value \"x\" to type 'Int'. Path ''.");
}

TEST(ObjectJsonTest, TextKeyedDictionariesAreObjects) {
    std::map<std::string, float> stats{{"b", 1.5f}, {"a", 2.f}};
    EXPECT_EQ(ObjectJson::Serialize(stats), R"({"a":2.0,"b":1.5})");
    // The stale entry must disappear: reading replaces the map's content and does not merge into
    // it.
    std::map<std::string, float> back{{"stale", 9.f}};
    ASSERT_TRUE(ObjectJson::Deserialize(R"({"x":3,"y":-1})", back));
    EXPECT_EQ(back, (std::map<std::string, float>{{"x", 3.f}, {"y", -1.f}}));
    std::string error;
    EXPECT_FALSE(ObjectJson::Deserialize(R"({"x":"three"})", back, &error));
    // A float target is reported as 'Double'.
    EXPECT_EQ(error, "Error converting value \"three\" to type 'Double'. Path 'x'.");
    EXPECT_FALSE(ObjectJson::Deserialize("[1]", back));
}

}  // namespace
