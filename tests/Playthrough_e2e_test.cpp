// A new game played the way a player plays it, through the real binary: every
// step is a tap on something the dump shows, from the first run's terms panel
// through the first level's huts and boss slot to the reward, the world map
// and the second level. The windows a player reads on the way are saved as
// pictures: into $WICKER_PLAYTHROUGH_PNG_DIR when set, else the temp folder.
#include "platform/serial/JsonRecord.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

bool Active(const json* object) { return object && object->value("active", false); }

std::string Text(const json* root, const char* name) {
    const json* object = root ? e2e::FindObject(*root, name) : nullptr;
    return object ? object->value("text", "<no text>") : std::string("<none>");
}

// A monster still standing: drawn, and its bar not yet at zero.
bool Living(const json& unit) {
    const json* bar = e2e::FindObject(unit, "HealthBar");
    const std::string hp = Text(bar, "Label");
    return !e2e::TapPoint(unit).empty() && hp.find('/') != std::string::npos && hp.rfind("0/", 0) != 0;
}

struct Point {
    float x = 0, y = 0;
};

Point Parse(const std::string& tap) {
    Point p;
    std::istringstream(tap) >> p.x >> p.y;
    return p;
}

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A new game on a fresh data folder, driven frame by frame. Every wait is a
// bounded loop of steps; what it found points into the latest dump and holds
// until the next step.
class Player {
public:
    explicit Player(const e2e::TempDir& dir)
        : dir_(dir), game_({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "11"}) {}

    e2e::Control& Game() { return game_; }
    const json& Dump() const { return dump_; }

    const json& Step(int frames) {
        game_.Send("step " + std::to_string(frames));
        dump_ = game_.Dump();
        if (!dump_.is_object()) dump_ = json::object();
        return dump_;
    }
    void TapAt(const std::string& point) { game_.Send("tap " + point); }
    void Tap(const json& object) { TapAt(e2e::TapPoint(object)); }

    // Steps until `found` answers an object or a true condition, at most
    // maxFrames; null when it never did.
    const json* Await(const std::function<const json*(const json&)>& found, int maxFrames, int every = 5) {
        for (int frames = 0; frames <= maxFrames; frames += every) {
            if (const json* hit = found(Step(every))) return hit;
        }
        return nullptr;
    }
    const json* AwaitActive(const std::string& name, int maxFrames) {
        return Await(
            [&](const json& d) {
                const json* o = e2e::FindObject(d, name);
                return Active(o) ? o : nullptr;
            },
            maxFrames);
    }
    bool AwaitGone(const std::string& name, int maxFrames) {
        return Await([&](const json& d) { return Active(e2e::FindObject(d, name)) ? nullptr : &d; }, maxFrames);
    }

    // Where the game stands, for failure messages: scene, frame and open windows.
    std::string Where() const {
        std::string s = "scene \"" + dump_.value("scene", "?") + "\" at frame " +
                        std::to_string(dump_.value("frame", 0)) + ", windows:";
        if (const json* ui = e2e::FindObject(dump_, "UI"))
            for (const json& c : ui->value("children", json::array()))
                if (c.value("active", false) && c.value("name", "").find("(Clone)") != std::string::npos)
                    s += " " + c.value("name", "");
        for (const char* panel : {"VictoryWindow", "HeroPanel"})
            if (Active(e2e::FindObject(dump_, panel))) s += std::string(" ") + panel;
        return s;
    }

    void Shot(const std::string& name) {
        const char* keep = std::getenv("WICKER_PLAYTHROUGH_PNG_DIR");
        game_.Send("screenshot " + (keep && *keep ? std::string(keep) + "/" + name : dir_.File(name)));
    }

private:
    const e2e::TempDir& dir_;
    e2e::Control game_;
    json dump_ = json::object();
};

// One fight: tap a living monster, fill the team in its window and send it,
// then wait until that monster is down. False (with a reason) when no tap
// brought a team out this time.
bool SendTeam(Player& p, bool& shotTaken, std::string& why) {
    const json* window = nullptr;
    Point target;
    std::vector<std::string> living;  // tap points: the dump is replaced by each step
    for (const json* unit : e2e::FindWithComponent(p.Dump(), "MonsterView"))
        if (Living(*unit)) living.push_back(e2e::TapPoint(*unit));
    for (const std::string& at : living) {
        p.TapAt(at);
        p.Step(3);
        window = e2e::FindObject(p.Dump(), "HWMonsterInfo(Clone)");
        if (Active(window)) {
            target = Parse(at);
            break;
        }
        // The tap found a hero standing over the monster: a tap on bare
        // ground closes the hero's panel.
        if (Active(e2e::FindObject(p.Dump(), "HeroPanel"))) {
            p.TapAt("60 250");
            p.Step(3);
        }
        window = nullptr;
    }
    if (!window) {
        why = "no monster opened its window";
        return false;
    }
    if (Text(e2e::FindObject(*window, "Action"), "Caption").find("Autofill") != std::string::npos) {
        p.Tap(*e2e::FindObject(*window, "Action"));
        p.Step(3);
        window = e2e::FindObject(p.Dump(), "HWMonsterInfo(Clone)");
    }
    const json* action = window ? e2e::FindObject(*window, "Action") : nullptr;
    if (!action || Text(action, "Caption").find("Attack") == std::string::npos) {
        why = "nobody to send: the button reads " + Text(action, "Caption");
        if (const json* close = window ? e2e::FindObject(*window, "Close") : nullptr) p.Tap(*close);
        p.Step(3);
        return false;
    }
    if (!shotTaken) {
        EXPECT_NE(Text(window, "Name"), "<none>");
        EXPECT_NE(Text(e2e::FindObject(*window, "Sums"), "Level"), "0");
        p.Shot("monster_window.png");
        shotTaken = true;
    }
    p.Tap(*action);
    const bool down = p.Await(
        [&](const json& d) -> const json* {
            if (Active(e2e::FindObject(d, "VictoryWindow"))) return &d;
            for (const json* unit : e2e::FindWithComponent(d, "MonsterView"))
                if (Living(*unit) && Distance(Parse(e2e::TapPoint(*unit)), target) < 40) return nullptr;
            return &d;
        },
        60 * 60, 10);
    if (!down) why = "the monster at " + std::to_string(target.x) + " " + std::to_string(target.y) + " never fell";
    return down;
}

TEST(PlaythroughE2E, ANewGameWinsLevelOneByTapsAndWalksTheMapToLevelTwo) {
    e2e::TempDir dir;
    Player p(dir);
    ASSERT_TRUE(p.Game().Started());

    // The first run asks for the terms; Accept is tapped where it is drawn.
    const json* accept = p.AwaitActive("Accept", 600);
    ASSERT_NE(accept, nullptr) << "expected the terms panel; " << p.Where() << "\n" << p.Game().Log();
    p.Tap(*accept);

    const json* banner = p.Await(
        [](const json& d) {
            const json* b = e2e::FindObject(d, "Banner");
            return d.value("scene", "") == "Lvl1" && Active(b) ? b : nullptr;
        },
        1800);
    ASSERT_NE(banner, nullptr) << "expected level 1 with its start banner; " << p.Where() << "\n" << p.Game().Log();
    EXPECT_EQ(Text(banner, "Caption"), "Level 1");
    p.Shot("start_level.png");
    p.Tap(*banner);
    ASSERT_TRUE(p.AwaitGone("HWStartLevel(Clone)", 180)) << "expected the banner closed; " << p.Where();

    // The HUD's pause control stops the game behind its menu; Resume goes on.
    const json* pause = e2e::FindObject(p.Dump(), "Pause");
    ASSERT_TRUE(Active(pause)) << "expected a pause control on the level HUD; " << p.Where();
    p.Tap(*pause);
    const json* menu = p.Await(
        [](const json& d) {
            const json* m = e2e::FindObject(d, "HWPauseMenu(Clone)");
            return Active(m) && d.value("timeScale", 1.f) == 0.f ? m : nullptr;
        },
        120);
    ASSERT_NE(menu, nullptr) << "expected the pause menu over a stopped game; " << p.Where();
    p.Shot("pause_menu.png");
    p.Tap(*e2e::FindObject(*menu, "Resume"));
    ASSERT_NE(p.Await([](const json& d) { return d.value("timeScale", 0.f) == 1.f ? &d : nullptr; }, 60), nullptr)
        << "expected the game running after Resume; " << p.Where();
    ASSERT_TRUE(p.AwaitGone("HWPauseMenu(Clone)", 120)) << p.Where();

    // Monster, team, Autofill, Attack, until the huts and the boss slot are empty.
    bool shotTaken = false;
    int fights = 0, idle = 0;
    while (!Active(e2e::FindObject(p.Dump(), "VictoryWindow"))) {
        std::string why;
        if (SendTeam(p, shotTaken, why)) {
            ++fights;
            idle = 0;
            continue;
        }
        ASSERT_LT(++idle, 40) << "expected a monster to send the team against after " << fights << " fights (" << why
                              << "); " << p.Where();
        p.Step(60);
    }
    EXPECT_TRUE(shotTaken);

    const json* next = p.AwaitActive("Next", 600);
    ASSERT_NE(next, nullptr) << "expected the reward's Next; " << p.Where();
    p.Step(120);  // the window's opening animation
    const json* window = e2e::FindObject(p.Dump(), "VictoryWindow");
    EXPECT_EQ(Text(window, "Title"), "Victory!");
    p.Shot("victory.png");
    p.Tap(*e2e::FindObject(*window, "Next"));

    // The hero marker walks from the first point towards the second.
    const json* marker = p.AwaitActive("HeroMarker", 120);
    ASSERT_NE(marker, nullptr) << "expected the world map; " << p.Where();
    const json* from = e2e::FindObject(p.Dump(), "LevelPoint1");
    const json* to = e2e::FindObject(p.Dump(), "LevelPoint2");
    ASSERT_TRUE(from && to) << p.Where();
    const Point a = Parse(e2e::RectCentre(*from)), b = Parse(e2e::RectCentre(*to));
    const json* midway = p.Await(
        [&](const json& d) -> const json* {
            const json* m = e2e::FindObject(d, "HeroMarker");
            const json* figure = m ? e2e::FindObject(*m, "Figure") : nullptr;
            if (!figure || !figure->contains("rect")) return nullptr;
            const float walked = Distance(Parse(e2e::RectCentre(*figure)), a);
            return walked > Distance(a, b) / 3 ? m : nullptr;
        },
        600);
    ASSERT_NE(midway, nullptr) << "expected the hero marker on its way to the second point; " << p.Where();
    p.Shot("world_map.png");

    ASSERT_NE(p.Await([](const json& d) { return d.value("scene", "") == "Lvl2" ? &d : nullptr; }, 1800), nullptr)
        << "expected the second level after the walk; " << p.Where();
    EXPECT_EQ(p.Game().Finish(), 0) << p.Game().Log();

    const auto stored = e2e::ReadPrefString(dir.path(), "Save");
    ASSERT_TRUE(stored.has_value());
    Saver save = SaverAsset::Authored();
    Engine::JsonRecord::FromJsonOverwrite(*stored, save);
    EXPECT_EQ(save.level, 1);
    EXPECT_GT(save.soft, SaverAsset::Authored().soft);  // the kills paid their coins
}

}  // namespace
