// Local notifications through the real binary: leaving the game writes the
// reminder schedule, coming back clears it.
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the script on disk first, because the returned arguments only name it. Runs given the same
// `dir` share its data, so a later run starts from what the earlier one left.
std::vector<std::string> Args(const e2e::TempDir& dir, const char* seconds, const std::string& script) {
    dir.Write("script.txt", script);
    return {"--headless", "--seconds",           seconds,    "--data-dir",          dir.path().string(),
            "--dump",     dir.File("dump.json"), "--script", dir.File("script.txt")};
}

// Keeps the schedule's order; an entry without an id counts as 0.
std::vector<int> Ids(const nlohmann::json& schedule) {
    std::vector<int> ids;
    for (const auto& n : schedule["notifications"]) ids.push_back(n.value("id", 0));
    return ids;
}

TEST(NotificationsE2E, GoingToTheBackgroundWritesTheRemindersWithTranslatedTexts) {
    e2e::TempDir dir;
    // The script goes to the background at 3, inside the 4 second run.
    auto r = e2e::Run(Args(dir, "4", e2e::AcceptTermsLine(0.5) + "at 3 background\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto schedule = e2e::ReadJson(dir.File("notifications.json"));
    EXPECT_EQ(schedule["channel"]["id"], "com.wicker.castle");
    EXPECT_EQ(schedule["channel"]["name"], "WickerNotifications");
    const auto ids = Ids(schedule);
    // Must stop the test when short, since the next line reads four elements from `begin()`.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
    for (const auto& n : schedule["notifications"]) {
        // The "SID_" default makes a missing title fail just like an untranslated key.
        EXPECT_FALSE(n.value("title", "SID_").starts_with("SID_")) << n.dump();
        EXPECT_FALSE(n.value("body", "SID_").starts_with("SID_")) << n.dump();
        EXPECT_EQ(n["badge"], 2);
    }

    // Back in the game: nothing stays scheduled.
    r = e2e::Run(Args(dir, "3", "at 1 background\nat 2 foreground\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The first run left at least four entries in this file, so leaving it untouched fails here.
    EXPECT_TRUE(e2e::ReadJson(dir.File("notifications.json"))["notifications"].empty());
}

}  // namespace
