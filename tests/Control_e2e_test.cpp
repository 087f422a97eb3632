/*
 * Drives the real binary through both of its scripted routes: live sessions over Control, and one
 * batch run with a script file. The live tests step the game a number of frames, dump its state
 * and compare labels and frame counts. Each run gets a temporary data directory of its own, so
 * nothing stored by one run reaches another.
 */
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

namespace {

// Looks at direct children only, unlike FindObject. The null for a missing child is static because
// the function returns a reference, which must outlive the call.
const nlohmann::json& Child(const nlohmann::json& object, const std::string& name) {
    for (const auto& c : object.at("children"))
        if (c.at("name") == name) return c;
    static const nlohmann::json none;
    return none;
}

// A missing figure or label comes back as a readable placeholder, so the failed comparison says
// what was absent.
std::string BarText(const nlohmann::json& dump, const std::string& figure) {
    const nlohmann::json* f = e2e::FindObject(dump, figure);
    if (!f) return "(no " + figure + ")";
    const nlohmann::json& label = Child(Child(*f, "HealthBar"), "Label");
    return label.is_object() ? label.value("text", "") : "(no label)";
}

TEST(ControlE2E, StepsDumpsTapsAWorldFigureByItsRectAndQuits) {
    e2e::TempDir dir;
    e2e::Control game({"--scene", "TestWorld", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(game.Send("step 2"), "ok 2") << game.Log();
    nlohmann::json dump = game.Dump();
    ASSERT_TRUE(dump.is_object()) << game.Log();
    const nlohmann::json* knight = e2e::FindObject(dump, "Knight");
    ASSERT_NE(knight, nullptr);
    ASSERT_TRUE(knight->contains("rect"));
    ASSERT_EQ(knight->at("world").size(), 2u);
    EXPECT_FLOAT_EQ(knight->at("world")[0].get<float>(), -0.9f);
    EXPECT_EQ(BarText(dump, "Knight"), "7/10");

    EXPECT_EQ(game.Send("tap " + e2e::RectCentre(*knight)), "ok");
    // The answer carries the running frame total, 2 + 1 = 3, not the size of this step.
    EXPECT_EQ(game.Send("step 1"), "ok 3");
    // Assigning the new dump frees the tree that knight points into, so from here figures are
    // looked up again by name.
    dump = game.Dump();
    EXPECT_EQ(BarText(dump, "Knight"), "6/10");
    EXPECT_EQ(BarText(dump, "Archer"), "8/10");  // only the tapped figure

    // A rejected command is echoed after "error" and advances no frame: the next step answers 4,
    // right after 3.
    EXPECT_EQ(game.Send("jump 1 2"), "error jump 1 2");
    EXPECT_EQ(game.Send("step 1"), "ok 4");  // the session goes on
    EXPECT_EQ(game.Send("screenshot " + dir.File("shot.png")), "ok");
    EXPECT_EQ(game.Finish(), 0) << game.Log();
}

// Plays a fixed command list in a fresh process and returns the final dump. Each Send waits for
// its answer before the next goes out; the answers themselves are not checked.
nlohmann::json Play(const std::vector<std::string>& args) {
    e2e::Control game(args);
    for (const char* line : {"step 20", "tap 100 700", "step 5", "key Escape", "clock +120", "step 30"})
        game.Send(line);
    nlohmann::json dump = game.Dump();
    game.Finish();
    return dump;
}

TEST(ControlE2E, SameSeedAndCommandsGiveEqualDumps) {
    for (const char* scene : {"TestWorld", ""}) {
        SCOPED_TRACE(scene);
        // Two directories, so the second run cannot start from anything the first one saved.
        e2e::TempDir a, b;
        auto args = [&](const e2e::TempDir& dir) {
            std::vector<std::string> v{"--seed", "42", "--data-dir", dir.path().string()};
            if (*scene) v.insert(v.end(), {"--scene", scene});
            return v;
        };
        nlohmann::json first = Play(args(a));
        ASSERT_TRUE(first.is_object());
        // The steps in Play add up to 20 + 5 + 30 = 55 frames; taps, keys and the clock command
        // add none.
        EXPECT_EQ(first["frame"], 55);
        EXPECT_EQ(first, Play(args(b)));
    }
}

TEST(ControlE2E, AScriptCanDumpMidRun) {
    e2e::TempDir dir;
    dir.Write("s.txt", "at 0.5 dump " + dir.File("mid.json") + "\n");
    auto r = e2e::Run({"--headless", "--scene", "TestWorld", "--fixed-dt", "0.1", "--seconds", "1", "--script",
                       dir.File("s.txt"), "--dump", dir.File("end.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // At a fixed 0.1 s per frame, 0.5 s is frame 5 and the full second is frame 10.
    EXPECT_EQ(e2e::ReadJson(dir.File("mid.json"))["frame"], 5);
    EXPECT_EQ(e2e::ReadJson(dir.File("end.json"))["frame"], 10);
}

}  // namespace
