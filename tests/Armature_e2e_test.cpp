/*
 * Drives the game through the control channel, stepping a set number of frames and reading JSON
 * dumps between them. The test compares two dumps of one running figure to show that its pose
 * changes while its position does not, then taps the figure and reads the health bars.
 */
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

namespace {

// The figure object of a test-world armature: its "Armature" child.
const nlohmann::json* Figure(const nlohmann::json& dump, const std::string& name) {
    // The result points into the dump passed in, so it is valid only until that dump is destroyed
    // or reassigned.
    const nlohmann::json* root = e2e::FindObject(dump, name);
    if (!root) return nullptr;
    for (const auto& c : root->at("children"))
        if (c.at("name") == "Armature") return &c;
    return nullptr;
}

// Returns a marker in parentheses when the object or its labelled bar is missing, so a failed
// comparison shows which one was absent.
std::string Bar(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* root = e2e::FindObject(dump, name);
    if (!root) return "(none)";
    for (const auto& c : root->at("children"))
        if (c.at("name") == "HealthBar")
            for (const auto& l : c.at("children"))
                if (l.at("name") == "Label") return l.value("text", "");
    return "(no bar)";
}

TEST(ArmatureE2E, ArmaturesAnimateInTheDumpAndTakeTapsOnTheirPose) {
    e2e::TempDir dir;
    e2e::Control game({"--scene", "TestWorld", "--data-dir", dir.path().string()});
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(game.Send("step 2"), "ok 2") << game.Log();
    nlohmann::json before = game.Dump();
    const nlohmann::json* runner = Figure(before, "Hero Running");
    ASSERT_NE(runner, nullptr) << game.Log();
    ASSERT_TRUE(runner->contains("rect"));
    const nlohmann::json rect = runner->at("rect");
    const nlohmann::json world = runner->at("world");

    // The reply counts frames since the start: 2 + 9 = 11.
    ASSERT_EQ(game.Send("step 9"), "ok 11");
    nlohmann::json after = game.Dump();
    runner = Figure(after, "Hero Running");
    ASSERT_NE(runner, nullptr);
    EXPECT_NE(runner->at("rect"), rect) << "the run moves its legs and arms";
    EXPECT_EQ(runner->at("world"), world) << "in place";

    EXPECT_EQ(Bar(after, "Hero Running"), "10/10");
    // The bar is read again only after one more step, when it has gone from 10 to 9.
    EXPECT_EQ(game.Send("tap " + e2e::RectCentre(*runner)), "ok");
    EXPECT_EQ(game.Send("step 1"), "ok 12");
    after = game.Dump();
    EXPECT_EQ(Bar(after, "Hero Running"), "9/10");
    EXPECT_EQ(Bar(after, "Orc Figure"), "9/15");
    EXPECT_EQ(game.Finish(), 0) << game.Log();
}

}  // namespace
