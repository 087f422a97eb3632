#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, ParsesEveryCommandAndSortsByTime) {
    auto r = ParseScript(
        "# a comment\n"
        "at 2 quit\n"
        "at 0.5 tap 100 200   # trailing comment\n"
        "\n"
        "at 1 press 1 2\nat 1.1 release 3 4\nat 1.2 key F\nat 1.3 background\nat 1.4 foreground\n"
        "at 1.5 clock +3600\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 8u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ(r.commands[0].y, 200);
    EXPECT_EQ(r.commands[4].kind, ScriptCommand::Kind::Background);
    EXPECT_DOUBLE_EQ(r.commands[6].seconds, 3600);
    EXPECT_EQ(r.commands[7].kind, ScriptCommand::Kind::Quit);
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 1 tap 1", "line 1: tap wants X Y"},
        {"\nat x quit", "line 2: bad time 'x'"},
        {"at 1 jump", "line 1: unknown command 'jump'"},
        {"tap 1 2", "line 1: expected 'at T COMMAND ...'"},
        {"at 1 clock 30", "line 1: clock wants +SECONDS or -SECONDS"},
        {"at -1 quit", "line 1: bad time '-1'"},
        {"at 1 clock +3.2e11", "line 1: clock moves by at most 10000 years"},
        {"at 1 clock -1e308", "line 1: clock moves by at most 10000 years"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ParseScript(c.text);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.commands.empty());
    }
}

}  // namespace
