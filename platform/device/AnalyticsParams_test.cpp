/*
 * Checks the ordered parameter table of an analytics event: the JSON text it produces, the
 * difference between its two ways of writing a key, and the text a single value gets in a log
 * line.
 */
#include "platform/device/AnalyticsParams.h"

#include <gtest/gtest.h>

using Engine::AnalyticsParams;

namespace {

TEST(AnalyticsParams, JsonKeepsFirstOrderAndTypes) {
    struct Case {
        const char* name;
        AnalyticsParams params;
        const char* json;
    };
    const Case cases[] = {
        {"empty", {}, "{}"},
        {"types",
         {{"t", std::string("a\"b")}, {"i", std::int64_t{-3}}, {"d", 0.002}, {"b", true}, {"n", nullptr}},
         R"({"t":"a\"b","i":-3,"d":0.002,"b":true,"n":null})"},
        {"insertion order, not sorted", {{"z", std::int64_t{1}}, {"a", std::int64_t{2}}}, R"({"z":1,"a":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.params.ToJson(), c.json);
    }
}

TEST(AnalyticsParams, SetReplacesInPlaceAndTryAddKeepsThePresentValue) {
    AnalyticsParams p;
    p.Set("a", std::string("1"));
    p.Set("b", std::string("2"));
    // Replacing keeps the key's place even though the value changes from text to number, so a
    // still comes before b in the JSON below.
    p.Set("a", std::int64_t{3});
    // The refused 9 must leave no trace: b still reads "2" afterwards.
    EXPECT_FALSE(p.TryAdd("b", std::int64_t{9}));
    EXPECT_TRUE(p.TryAdd("c", std::int64_t{4}));
    EXPECT_EQ(p.ToJson(), R"({"a":3,"b":"2","c":4})");
    EXPECT_EQ(p.Text("b"), "2");
    EXPECT_EQ(p.Text("a"), "");  // not a text
}

TEST(AnalyticsParams, ValueTextAsALogLineShowsIt) {
    EXPECT_EQ(AnalyticsParams::ValueText(nullptr), "null");
    EXPECT_EQ(AnalyticsParams::ValueText(std::string("x")), "x");
    EXPECT_EQ(AnalyticsParams::ValueText(true), "True");
    EXPECT_EQ(AnalyticsParams::ValueText(std::int64_t{42}), "42");
    EXPECT_EQ(AnalyticsParams::ValueText(0.1), "0.1");
}

}  // namespace
