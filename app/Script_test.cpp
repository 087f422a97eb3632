/*
 * Tests both entry points of the command parser on literal text, without a runtime. Script tests
 * cover sorting, line numbers, the byte-order mark and the exact error messages; the control test
 * covers the forms that differ from scripts. Error texts are compared word for word, so changing a
 * message in the parser means changing it here.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, ParsesEveryCommandAndSortsByTime) {
    // Quit is written first but has the latest time, so finding it last proves the sort. The
    // comment-only and blank lines must add no commands.
    auto r = ParseScript(
        "# a comment\n"
        "at 2 quit\n"
        "at 0.5 tap 100 200   # trailing comment\n"
        "\n"
        "at 1 press 1 2\nat 1.1 release 3 4\nat 1.2 key F\nat 1.3 background\nat 1.4 foreground\n"
        "at 1.5 clock +3600\nat 1.6 dump out/d.json\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 9u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ(r.commands[0].y, 200);
    // Index 4 after sorting: tap 0.5, press 1, release 1.1 and key 1.2 come before it.
    EXPECT_EQ(r.commands[4].kind, ScriptCommand::Kind::Background);
    EXPECT_DOUBLE_EQ(r.commands[6].seconds, 3600);
    EXPECT_EQ(r.commands[7].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(r.commands[7].path, "out/d.json");
    EXPECT_EQ(r.commands[8].kind, ScriptCommand::Kind::Quit);
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 1 tap 1", "line 1: tap wants X Y"},
        {"at 1 tap 3e62 77", "line 1: tap wants X Y"},
        {"at 1 press 1 -3.5e38", "line 1: press wants X Y"},
        {"at 1 tap inf 1", "line 1: tap wants X Y"},
        {"\nat x quit", "line 2: bad time 'x'"},
        {"at 1 jump", "line 1: unknown command 'jump'"},
        {"tap 1 2", "line 1: expected 'at T COMMAND ...'"},
        {"at 1 clock 30", "line 1: clock wants +SECONDS or -SECONDS"},
        {"at 1 clock +3.2e11", "line 1: clock moves by at most 10000 years"},
        {"at 1 clock -1e308", "line 1: clock moves by at most 10000 years"},
        {"at -1 quit", "line 1: bad time '-1'"},
        {"at 1 dump", "line 1: dump wants one FILE"},
        {"at 1 step 3", "line 1: unknown command 'step'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ParseScript(c.text);
        EXPECT_EQ(r.error, c.error);
        // A failed parse must hand back no commands at all.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // Without the skip the first word would not equal "at". The coordinate 3.4e38 lies just under
    // the largest float, about 3.4028e38, so it also pins the accepted side of that limit.
    const ScriptParse r = ParseScript(
        "\xEF\xBB\xBF"
        "at 1 tap 3.4e38 2\nat 2 quit\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(r.commands[1].line, 2);
}

// "dump" needs no file here, though a script does, and "at" is an unknown command because control
// lines carry no time.
TEST(Script, ControlLines) {
    struct Case {
        const char* line;
        ScriptCommand::Kind kind;
        const char* error;
    } cases[] = {
        {"step 30", ScriptCommand::Kind::Step, ""},
        {"tap 10 20", ScriptCommand::Kind::Tap, ""},
        {"dump", ScriptCommand::Kind::Dump, ""},
        {"screenshot a.png", ScriptCommand::Kind::Screenshot, ""},
        {"clock +60", ScriptCommand::Kind::Clock, ""},
        {"step 0", {}, "step wants a whole number of frames"},
        {"step 1.5", {}, "step wants a whole number of frames"},
        {"screenshot", {}, "screenshot wants one FILE"},
        {"dump a b", {}, "dump takes at most one FILE"},
        {"at 1 quit", {}, "unknown command 'at'"},
        {"release 1", {}, "release wants X Y"},
        {"tap 3e62 77", {}, "tap wants X Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ControlParse r = ParseControlLine(c.line);
        EXPECT_EQ(r.error, c.error);
        // A command must be present exactly when the row expects no error. The ASSERT stops the
        // test here if not.
        ASSERT_EQ(r.command.has_value(), *c.error == 0);
        // Rows that expect an error have only a default kind, so it is not compared.
        if (r.command) {
            EXPECT_EQ(r.command->kind, c.kind);
        }
    }
    EXPECT_EQ(ParseControlLine("step 30").command->frames, 30);
    // A line with only a comment is neither a command nor an error.
    ControlParse blank = ParseControlLine("   # nothing");
    EXPECT_FALSE(blank.command);
    EXPECT_EQ(blank.error, "");
}

}  // namespace
