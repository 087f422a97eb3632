// The runner's command line, script and outputs, through the real binary.
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The frame count asked for comes back as the dump's frame number, so 30 frames must read as frame
// 30, and the store must exist in the data folder once the run has ended.
TEST(RunnerE2E, HeadlessRunWritesScreenshotAndDumpAndExitsCleanly) {
    e2e::TempDir dir;
    auto r = e2e::Run({"--headless", "--frames", "30", "--data-dir", dir.File("data"), "--screenshot",
                       dir.File("shot.png"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A size floor only rules out an empty or stub picture; it does not check what is drawn.
    EXPECT_GT(std::filesystem::file_size(dir.File("shot.png")), 1000u);
    auto dump = e2e::ReadJson(dir.File("dump.json"));
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_TRUE(dump["scene"].is_string());
    EXPECT_TRUE(dump["objects"].is_array());
    EXPECT_TRUE(std::filesystem::exists(dir.File("data/prefs.sqlite3")));
}

// Frames of 0.05 s reach 0.5 s after 10 steps, hence the expected frame 10. The script's first
// line also shows that a "#" line is accepted.
TEST(RunnerE2E, ScriptQuitEndsTheRunAtItsTime) {
    e2e::TempDir dir;
    dir.Write("s.txt", "# quit after half a second\nat 0.5 quit\n");
    auto r = e2e::Run({"--headless", "--fixed-dt", "0.05", "--script", dir.File("s.txt"), "--data-dir",
                       dir.File("data"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["frame"], 10);
}

TEST(RunnerE2E, TheSameSeedAndScriptGiveTheSameRun) {
    e2e::TempDir dir;
    dir.Write("s.txt", "at 0.5 tap 270 480\nat 1 press 100 900\nat 1.1 release 100 900\nat 1.5 clock +3600\n");
    std::string dumps[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own data folder, so the second cannot start from the first one's save.
        // The dump path is shared, so its text is read into memory before the next run writes
        // there.
        const std::string data = dir.File("data" + std::to_string(run));
        auto r = e2e::Run({"--headless", "--seed", "1234", "--seconds", "3", "--script", dir.File("s.txt"),
                           "--data-dir", data, "--dump", dir.File("dump.json")});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        dumps[run] = e2e::ReadText(dir.File("dump.json"));
        saves[run] = e2e::ReadPrefString(data, "Save").value_or("");
    }
    // Two empty dumps would compare equal and prove nothing.
    ASSERT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(saves[0], saves[1]);
}

TEST(RunnerE2E, BadArgumentsAndScriptsExitWithTwoAndOneLine) {
    e2e::TempDir dir;
    dir.Write("bad.txt", "at 0 tap 1 2\nat 1 fly\n");
    struct Case {
        std::vector<std::string> args;
        std::string expect;
    } cases[] = {
        {{"--nope"}, "unknown argument '--nope'"},
        {{"--headless", "--frames", "x"}, "--frames wants a whole number"},
        {{"--headless", "--script", dir.File("bad.txt")}, "line 2: unknown command 'fly'"},
        {{"--headless", "--script", dir.File("missing.txt")}, "cannot read script"},
        {{"--headless", "--script", dir.path().string()}, "(is a directory)"},
        {{"--headless", "--frames", "0"}, "--frames wants a whole number from 1, got '0'"},
        {{"--headless", "--fixed-dt", "2"}, "--fixed-dt wants seconds between 0.0001 and 1"},
        {{"--headless", "--data-dir", ""}, "--data-dir wants a folder"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        auto r = e2e::Run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
        // Exactly one newline means the message stands alone, with no usage text or second error
        // after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

}  // namespace
