/*
 * Checks the command-line parser by calling it with word lists: one test reads values back from a
 * good line, the other runs a table of bad lines and expects a message for each. No window or game
 * is started.
 */
#include "app/RunnerOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(RunnerOptions, GoodFlagsAreRead) {
    auto r = ParseRunnerArgs({"--headless", "--fixed-dt", "0.02", "--seconds", "2.5", "--data-dir", "/tmp/d",
                              "--screenshot", "a.png", "--script", "s.txt", "--dump", "d.json", "--size", "270x480",
                              "--scene", "TestWorld"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_FLOAT_EQ(r.options.fixedDt, 0.02f);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.width, 270);
    EXPECT_EQ(r.options.height, 480);
    EXPECT_EQ(r.options.scene, "TestWorld");
    EXPECT_FALSE(r.options.control);
    // --control alone must switch headless on.
    EXPECT_TRUE(ParseRunnerArgs({"--control"}).options.headless);
}

TEST(RunnerOptions, BadFlagsAndValuesGiveOneLineErrors) {
    // Rows break different rules: 0.00009 lies just under the smallest step, "--dump" is followed
    // by a flag instead of a file, and the last row mixes two ways of giving commands.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--seconds", "x"},
        {"--frames", "-3"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "0.00009"},
        {"--fixed-dt", "1.5"},
        {"--frames", "0"},
        {"--data-dir", ""},
        {"--scene", ""},
        {"--size", "10x10"},
        {"--seconds", "1", "--frames", "2"},
        {"--dump", "--headless"},
        {"--control", "--script", "s.txt"},
    };
    for (auto& args : bad) {
        SCOPED_TRACE(args[0]);
        auto r = ParseRunnerArgs(args);
        EXPECT_NE(r.error, "");
        // The message is printed as one line, so it must hold no newline.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
