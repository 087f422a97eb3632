/*
 * Checks the JSON record reader and writer through ToJson and FromJsonOverwrite: exact text in one
 * direction, field values and reported paths in the other. The structs below are fixtures whose
 * Visit functions drive both directions, so the order of their calls is the key order the expected
 * strings spell out. Sample() and kSampleJson describe the same state and must change together,
 * since several tests write one and compare it with the other. Reads mostly start from a filled
 * record, so that a field that was kept can be told from one that was reset.
 */
#include "platform/serial/JsonRecord.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

// Boss is 7 and not 2, so the expected "kind":7 shows that the enum's value is stored, not its
// position.
enum class Kind { Earn = 0, Kill = 1, Boss = 7 };

struct Slot {
    std::string name;
    int level = 0;
    int selected = 0;
    bool hasImproved = false;
    bool hasLux = false;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("level", level);
        v("selected", selected);
        v("hasImproved", hasImproved);
        v("hasLux", hasLux);
    }
};

struct Hero {
    std::string name;
    int level = 0;
    // An absent weapon is written as "", which reads back as a present empty string, so one round
    // trip turns nullopt into "".
    std::optional<std::string> weapon;  // absent before the first save
    std::string rank;
    bool canEquip = false;  // recomputed, not stored
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("level", level);
        v("weapon", weapon);
        v("rank", rank);
    }
};

// The defaults differ from zero and from each other, so a nested record that was zeroed or had its
// keys swapped would show.
struct Settings {
    int a = 1;
    int b = 2;
    template <class V>
    void Visit(V& v) {
        v("a", a);
        v("b", b);
    }
};

struct Save {
    int soft = 0;
    int hard = 0;
    std::vector<Slot> savedSlots;
    std::vector<Hero> heroes;
    std::vector<std::string> inventory;
    Kind kind = Kind::Earn;
    Settings settings;
    std::int64_t ticks = 0;
    bool merge = false;
    template <class V>
    void Visit(V& v) {
        v("soft", soft);
        v("hard", hard);
        v("savedSlots", savedSlots);
        v("heroes", heroes);
        v("inventory", inventory);
        v("kind", kind);
        v("settings", settings);
        v("ticks", ticks);
        v("merge", merge);
    }
};

// Settings keeps its defaults here, which is why the matching text holds "a":1 and "b":2.
Save Sample() {
    Save s;
    s.soft = 1200;
    s.hard = -5;
    s.savedSlots = {{"Forgery", 2, 1, true, false}};
    s.heroes = {{"hero1", 3, "Sword|3", "Warrior", true}, {"hero2", 0, std::nullopt, "", false}};
    s.inventory = {"Axe", "Bow|1"};
    s.kind = Kind::Boss;
    // Too large for 32 bits, so narrowing this field anywhere on the way would change the text.
    s.ticks = 638400000000000000;
    s.merge = true;
    return s;
}

struct Histogram {
    std::vector<int> visitedTimes = std::vector<int>(24, 0);
    template <class V>
    void Visit(V& v) {
        v("visitedTimes", visitedTimes);
    }
};

struct Text {
    std::string s;
    template <class V>
    void Visit(V& v) {
        v("s", s);
    }
};

// What Sample() must write, byte for byte. hero1's canEquip is true there but missing here because
// Visit does not name it, and hero2's absent weapon appears as "".
const char* const kSampleJson =
    R"({"soft":1200,"hard":-5,"savedSlots":[{"name":"Forgery","level":2,"selected":1,"hasImproved":true,)"
    R"("hasLux":false}],"heroes":[{"name":"hero1","level":3,"weapon":"Sword|3","rank":"Warrior"},)"
    R"({"name":"hero2","level":0,"weapon":"","rank":""}],"inventory":["Axe","Bow|1"],"kind":7,)"
    R"("settings":{"a":1,"b":2},"ticks":638400000000000000,"merge":true})";

TEST(JsonRecord, WritesDeclaredOrderWithoutWhiteSpace) {
    EXPECT_EQ(JsonRecord::ToJson(Sample()), kSampleJson);
    // Fields that hold their defaults are written too; no key is skipped for being zero or empty.
    EXPECT_EQ(JsonRecord::ToJson(Save{}), R"({"soft":0,"hard":0,"savedSlots":[],"heroes":[],"inventory":[],"kind":0,)"
                                          R"("settings":{"a":1,"b":2},"ticks":0,"merge":false})");

    Histogram histogram;
    histogram.visitedTimes[9] = 3;
    EXPECT_EQ(JsonRecord::ToJson(histogram), R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
}

struct Numbers {
    float f = 0;
    double d = 0;
    template <class V>
    void Visit(V& v) {
        v("f", f);
        v("d", d);
    }
};

TEST(JsonRecord, NumbersAreShortestRoundTripText) {
    struct Case {
        float f;
        double d;
        const char* json;
    };
    // Each value gets only the digits its own type needs: 0.1f is written as 0.1, while 0.1 + 0.2
    // needs 17 digits to be told apart from 0.3.
    const Case cases[] = {
        {0.1f, 0.1, R"({"f":0.1,"d":0.1})"},
        {1.0f, 100.0, R"({"f":1,"d":100})"},
        {-0.0f, -0.0, R"({"f":-0.0,"d":-0.0})"},
        {1e-7f, 0.1 + 0.2, R"({"f":1e-07,"d":0.30000000000000004})"},
        {3.4028235e38f, 1e300, R"({"f":3.4028235e+38,"d":1e+300})"},
        {16777216.0f, 123456789.125, R"({"f":16777216,"d":123456789.125})"},
        {std::numeric_limits<float>::denorm_min(), 5e-324, R"({"f":1e-45,"d":5e-324})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string text = JsonRecord::ToJson(Numbers{c.f, c.d});
        EXPECT_EQ(text, c.json);
        // Starting from 7 makes a field that was never read fail the comparison.
        Numbers back{7, 7};
        ASSERT_TRUE(JsonRecord::FromJsonOverwrite(text, back).Ok());
        // The bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::memcmp(&back.f, &c.f, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&back.d, &c.d, sizeof(double)), 0);
    }
}

TEST(JsonRecord, NonFiniteNumbersWriteZeroSoTheTextStaysJson) {
    // Must exist before the write, so that the warnings are caught; one is expected for each of
    // the two values.
    LogCapture log;
    const std::string text =
        JsonRecord::ToJson(Numbers{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<double>::infinity()});
    EXPECT_EQ(text, R"({"f":0,"d":0})");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
}

TEST(JsonRecord, StringsAreEscapedAndAlwaysValidUtf8) {
    struct Case {
        std::string in;
        const char* json;
        // Kept apart from the input because ill-formed bytes do not come back: \xFF is written as
        // the three bytes EF BF BD and is read as those.
        std::string readBack;
    };
    // The case with an embedded nul passes its length of 6, since building the string from a plain
    // literal would stop after "nul".
    const Case cases[] = {
        {"quote \" backslash \\ slash /", R"({"s":"quote \" backslash \\ slash /"})", "quote \" backslash \\ slash /"},
        {"\n\t\r\b\f\x01\x1f", R"({"s":"\n\t\r\b\f\u0001\u001f"})", "\n\t\r\b\f\x01\x1f"},
        {"S\xC3\xBC\xC3\x9F \xE2\x82\xAC", "{\"s\":\"S\xC3\xBC\xC3\x9F \xE2\x82\xAC\"}",
         "S\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
        {"bad \xFF byte", "{\"s\":\"bad \xEF\xBF\xBD byte\"}", "bad \xEF\xBF\xBD byte"},
        {std::string("nul\0in", 6), R"({"s":"nul\u0000in"})", std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string text = JsonRecord::ToJson(Text{c.in});
        EXPECT_EQ(text, c.json);
        Text back;
        ASSERT_TRUE(JsonRecord::FromJsonOverwrite(text, back).Ok());
        EXPECT_EQ(back.s, c.readBack);
    }
}

TEST(JsonRecord, ReadOverwritesOnlyThePresentKeys) {
    Save s = Sample();
    // The input mixes the kinds of key: plain, unknown with nested content, partial nested record,
    // shorter list and null list. Keys it leaves out must keep Sample()'s values.
    const JsonReadResult result = JsonRecord::FromJsonOverwrite(
        R"({"hard":7,"unknown":{"deep":[1,2]},"settings":{"b":5},"heroes":[{"name":"x"}],"inventory":null})", s);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(s.soft, 1200);  // absent: kept
    EXPECT_EQ(s.hard, 7);
    EXPECT_EQ(s.settings.a, 1);  // nested record: field by field
    EXPECT_EQ(s.settings.b, 5);
    // Sample() had two heroes. One entry with level 0, not hero1's 3, shows that entries are not
    // merged by index.
    ASSERT_EQ(s.heroes.size(), 1u);  // a present list replaces the whole list ...
    EXPECT_EQ(s.heroes[0].name, "x");
    EXPECT_EQ(s.heroes[0].level, 0);  // ... and its entries start from their defaults
    EXPECT_EQ(s.heroes[0].rank, "");
    EXPECT_TRUE(s.inventory.empty());  // null list: empty
    EXPECT_EQ(s.savedSlots.size(), 1u);
    EXPECT_EQ(s.kind, Kind::Boss);
}

TEST(JsonRecord, RoundTripIsExact) {
    Save back;
    // The text holds 1 and 2, which are also the defaults, so other values are set first to prove
    // that both were read.
    back.settings = {9, 9};
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(kSampleJson, back).Ok());
    EXPECT_EQ(JsonRecord::ToJson(back), kSampleJson);
    // The stored "" gives an engaged optional, not nullopt; the text above still matches because
    // both are written alike.
    EXPECT_EQ(back.heroes[1].weapon, std::optional<std::string>(""));
    EXPECT_FALSE(back.heroes[0].canEquip);
}

TEST(JsonRecord, WrongTypesAreReportedByPathAndKeepTheField) {
    struct Case {
        const char* json;
        std::vector<std::string> wrong;
    };
    // The two large numbers are one above the maximum of int and of a 64-bit signed integer. Null
    // is a wrong type for a number, although strings and lists accept it. Paths are expected in
    // the order the fields are visited, list entries by index.
    const Case cases[] = {
        {R"({"soft":"12"})", {"soft"}},
        {R"({"soft":1.5})", {"soft"}},
        {R"({"soft":2147483648})", {"soft"}},
        {R"({"soft":null})", {"soft"}},
        {R"({"merge":1})", {"merge"}},
        {R"({"ticks":9223372036854775808})", {"ticks"}},
        {R"({"inventory":"Axe"})", {"inventory"}},
        {R"({"inventory":["Axe",3]})", {"inventory[1]"}},
        {R"({"settings":[1]})", {"settings"}},
        {R"({"heroes":[{"level":"x"},5]})", {"heroes[0].level", "heroes[1]"}},
        {R"({"savedSlots":[{"hasLux":"yes","level":2}],"hard":3})", {"savedSlots[0].hasLux"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Save s = Sample();
        const JsonReadResult result = JsonRecord::FromJsonOverwrite(c.json, s);
        // A wrong type does not make the text invalid, so validJson and Ok() differ here.
        EXPECT_TRUE(result.validJson);
        EXPECT_TRUE(result.HasWrongTypes());
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.wrongTypes, c.wrong);
        // These hold for every case: either the field was named and refused, or it was absent.
        // hard is left out because the last case sets it to 3.
        EXPECT_EQ(s.soft, 1200);
        EXPECT_EQ(s.merge, true);
        EXPECT_EQ(s.ticks, 638400000000000000);
        EXPECT_EQ(s.settings.a, 1);
    }

    // The rest of a list with one bad entry is kept, the bad entry stays default.
    Save s = Sample();
    // The bad entry still takes its place in the list, so the entries after it keep their index.
    JsonRecord::FromJsonOverwrite(R"({"heroes":[{"level":"x","name":"a"},5,{"name":"c"}],"inventory":["Axe",3,"Bow"]})",
                                  s);
    ASSERT_EQ(s.heroes.size(), 3u);
    EXPECT_EQ(s.heroes[0].name, "a");
    EXPECT_EQ(s.heroes[1].name, "");
    EXPECT_EQ(s.heroes[2].name, "c");
    EXPECT_EQ(s.inventory, (std::vector<std::string>{"Axe", "", "Bow"}));
}

TEST(JsonRecord, NumbersReadAcrossJsonNumberKinds) {
    Save s;
    Numbers n;
    // 5.0 and -1e3 have no fractional part and so count as integers; -2147483648 is the lowest int
    // and must still fit.
    EXPECT_TRUE(JsonRecord::FromJsonOverwrite(R"({"soft":5.0,"hard":-2147483648,"kind":1,"ticks":-1e3})", s).Ok());
    EXPECT_EQ(s.soft, 5);
    EXPECT_EQ(s.hard, std::numeric_limits<int>::min());
    EXPECT_EQ(s.kind, Kind::Kill);
    EXPECT_EQ(s.ticks, -1000);
    // This is 2^64 - 1, beyond a signed 64-bit integer; as a double it rounds to 2^64, as does the
    // literal it is compared with.
    EXPECT_TRUE(JsonRecord::FromJsonOverwrite(R"({"f":3,"d":18446744073709551615})", n).Ok());
    EXPECT_EQ(n.f, 3.0f);
    EXPECT_EQ(n.d, 18446744073709551615.0);
    // Up to the rounding midpoint above the largest float a value still reads (as that float).
    EXPECT_TRUE(JsonRecord::FromJsonOverwrite(R"({"f":3.40282356e38})", n).Ok());
    EXPECT_EQ(n.f, std::numeric_limits<float>::max());
    // The midpoint lies near 3.40282357e38, so 3.40282356e38 above rounds down to the largest
    // float while 3.4028236e38 is refused. n.f keeps the value from the previous read.
    for (const char* tooBig : {R"({"f":3.4028236e38})", R"({"f":-1e39})"}) {
        SCOPED_TRACE(tooBig);
        EXPECT_EQ(JsonRecord::FromJsonOverwrite(tooBig, n).wrongTypes, std::vector<std::string>{"f"});
        EXPECT_EQ(n.f, std::numeric_limits<float>::max());
    }
}

TEST(JsonRecord, InvalidTextLeavesTheRecordUntouched) {
    // Some of these are well-formed JSON whose root is not an object, such as [1,2] and null; they
    // must report validJson as false just like broken text.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"soft":1,})",
        R"({"soft":1} x)",
        "[1,2]",
        "null",
        R"("text")",
        "12",
        "{\"inventory\":[\"\xFF\"]}",
        R"({'soft':1})",
        R"({"soft":01})",
        "{\"soft\":NaN}",
        std::string(100000, '['),  // deep nesting is no stack overflow
    };
    for (const std::string& text : cases) {
        // Shortened because one case is 100000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        Save s = Sample();
        const JsonReadResult result = JsonRecord::FromJsonOverwrite(text, s);
        EXPECT_FALSE(result.validJson);
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.error.empty());
        // Comparing the written text covers all stored fields at once.
        EXPECT_EQ(JsonRecord::ToJson(s), kSampleJson);
    }
}

}  // namespace
}  // namespace Engine
