#include "tests/Play.h"

#include "platform/storage/PrefStore.h"
#include "tests/E2E.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

using nlohmann::json;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct Point {
    float x = 0, y = 0;
};

Point Parse(const std::string& tap) {
    Point p;
    std::istringstream(tap) >> p.x >> p.y;
    return p;
}

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// An amount as the short money text shows it: "950", "1.2K", "3M".
long ParseAmount(const std::string& text) {
    std::string digits;
    double scale = 1;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
        if (c == 'K') scale = 1e3;
        if (c == 'M') scale = 1e6;
    }
    if (digits.empty()) return -1;
    return static_cast<long>(std::stod(digits) * scale + 0.5);
}

// A monster still standing: drawn, and its bar not yet at zero.
bool Living(const json& unit) {
    const json* bar = FindObject(unit, "HealthBar");
    const std::string hp = Text(bar, "Label");
    return !TapPoint(unit).empty() && hp.find('/') != std::string::npos && hp.rfind("0/", 0) != 0;
}

std::vector<std::string> Args(const std::string& dataDir, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--data-dir", dataDir, "--size", "540x960", "--seed", "11"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

bool Active(const json* object) { return object && object->value("active", false); }

namespace {
// Whether the first object named `name` under `node` is active and neither it
// nor a parent of it is faded out; nullopt when there is none.
std::optional<bool> ShownUnder(const json& node, const std::string& name, bool shown) {
    if (!node.is_object()) return std::nullopt;
    shown = shown && node.value("active", true) && node.value("alpha", 1.0) > 0;
    if (node.value("name", "") == name) return shown;
    for (const char* key : {"objects", "children"})
        if (node.contains(key))
            for (const json& child : node[key])
                if (auto found = ShownUnder(child, name, shown)) return found;
    return std::nullopt;
}
}  // namespace

bool Shown(const json& dump, const std::string& name) { return ShownUnder(dump, name, true).value_or(false); }

bool LevelWon(const json& dump) {
    if (Active(FindObject(dump, "VictoryWindow"))) return true;
    // The last level's win opens no window: the top bar fades out over the
    // celebrating heroes, with no monster standing. (A window open at the win
    // brings the rest of the HUD back when it closes.)
    const auto monsters = FindWithComponent(dump, "MonsterView");
    return dump.value("scene", "") == "Lvl19" && Active(FindObject(dump, "HPLevelInfo")) &&
           !Shown(dump, "HPLevelInfo") &&
           std::none_of(monsters.begin(), monsters.end(), [](const json* unit) { return Living(*unit); });
}

std::string Text(const json* root, const char* name) {
    const json* object = root ? FindObject(*root, name) : nullptr;
    return object ? object->value("text", "<no text>") : std::string("<none>");
}

Player::Player(std::string dataDir, std::string pictureDir, std::vector<std::string> extraArgs)
    : dataDir_(std::move(dataDir)),
      pictureDir_(std::move(pictureDir)),
      args_(std::move(extraArgs)),
      game_(std::make_unique<Control>(Args(dataDir_, args_))) {
    const char* trace = std::getenv("WICKER_PLAY_TRACE");
    trace_ = trace && *trace;
}

void Player::Trace(const std::string& line) const {
    if (trace_) std::fprintf(stderr, "[play %.0f s] %s\n", GameSeconds(), line.c_str());
}

const json& Player::Step(int frames) {
    game_->Send("step " + std::to_string(frames));
    dump_ = game_->Dump();
    if (!dump_.is_object()) dump_ = json::object();
    return dump_;
}

void Player::Input(const std::string& kind, const std::string& point) {
    game_->Send(kind + " " + point);
    if (recording_) {
        char at[32];
        std::snprintf(at, sizeof at, "at %.6f ", static_cast<double>(dump_.value("frame", 0)) * kFrameSeconds);
        script_ += at + kind + " " + point + "\n";
    }
}

void Player::TapAt(const std::string& point) {
    Input("tap", point);
    ++taps_;
}

void Player::Tap(const json& object) { TapAt(TapPoint(object)); }

const json* Player::Await(const std::function<const json*(const json&)>& found, int maxFrames, int every) {
    for (int frames = 0; frames <= maxFrames; frames += every)
        if (const json* hit = found(Step(every))) return hit;
    return nullptr;
}

const json* Player::AwaitActive(const std::string& name, int maxFrames) {
    return Await(
        [&](const json& d) {
            const json* o = FindObject(d, name);
            return Active(o) ? o : nullptr;
        },
        maxFrames);
}

bool Player::AwaitGone(const std::string& name, int maxFrames) {
    return Await([&](const json& d) { return Active(FindObject(d, name)) ? nullptr : &d; }, maxFrames);
}

bool Player::AwaitScene(const std::string& scene, int maxFrames) {
    return Await([&](const json& d) { return d.value("scene", "") == scene ? &d : nullptr; }, maxFrames, 10);
}

std::string Player::Where() const {
    std::string s = "scene \"" + dump_.value("scene", "?") + "\" at frame " + std::to_string(dump_.value("frame", 0)) +
                    ", windows:";
    if (const json* ui = FindObject(dump_, "UI"))
        for (const json& c : ui->value("children", json::array()))
            if (c.value("active", false) && c.value("name", "").find("(Clone)") != std::string::npos)
                s += " " + c.value("name", "");
    for (const char* panel : {"VictoryWindow", "HeroPanel"})
        if (Active(FindObject(dump_, panel))) s += std::string(" ") + panel;
    return s;
}

void Player::Shot(const std::string& name) { game_->Send("screenshot " + pictureDir_ + "/" + name); }

bool Player::AcceptTerms() {
    const json* accept = AwaitActive("Accept", 600);
    if (!accept) return false;
    Tap(*accept);
    return true;
}

bool Player::CloseStartBanner(int level, std::string& why) {
    const std::string scene = "Lvl" + std::to_string(level);
    // A window a last tap opened in the level before may still cover it.
    const json* banner = nullptr;
    for (int round = 0; round < 6 && !banner; ++round) {
        banner = Await(
            [&](const json& d) {
                const json* b = FindObject(d, "Banner");
                return d.value("scene", "") == scene && Active(b) ? b : nullptr;
            },
            300);
        if (!banner && Dump().value("scene", "") == scene) CloseWindows();
    }
    if (!banner) {
        why = "expected " + scene + " with its start banner; " + Where();
        return false;
    }
    if (Text(banner, "Caption") != "Level " + std::to_string(level)) {
        why = "the banner reads " + Text(banner, "Caption");
        return false;
    }
    Tap(*banner);
    if (!AwaitGone("HWStartLevel(Clone)", 180)) {
        why = "the start banner stayed; " + Where();
        return false;
    }
    return true;
}

namespace {

// A point of the field a tap reaches: inside the window, below the top bar's
// counters and above the bottom bar.
bool OnField(const std::string& at) {
    if (at.empty()) return false;
    const Point p = Parse(at);
    return p.x > 0 && p.x < 540 && p.y > 130 && p.y < 840;
}

}  // namespace

namespace {

bool FeedbackShown(const json& dump) {
    const json* ui = FindObject(dump, "UI");
    for (const json& c : ui ? ui->value("children", json::array()) : json::array())
        if (c.value("active", false) && c.value("name", "").rfind("HWFeedback", 0) == 0) return true;
    return false;
}

}  // namespace

std::vector<std::string> Player::Reachable(const std::string& component, bool (*keep)(const json&)) {
    std::vector<std::string> all;
    for (int pass = 0; pass < 2; ++pass) {
        all.clear();
        std::vector<std::string> seen;
        for (const json* object : FindWithComponent(Dump(), component))
            if (keep(*object) && !TapPoint(*object).empty()) all.push_back(TapPoint(*object));
        for (const std::string& at : all)
            if (OnField(at)) seen.push_back(at);
        if (!seen.empty() || all.empty() || pass == 1) return seen;
        Pan(all.front());
    }
    return {};
}

void Player::Pan(const std::string& towards) {
    // A drag of the camera (press and release far apart) brings the point
    // near the middle of the field.
    const float d = std::clamp(Parse(towards).y - 480.f, -400.f, 400.f);
    if (std::abs(d) < 60) return;
    Input("press", "270 " + std::to_string(480 + d / 2));
    Step(2);
    Input("release", "270 " + std::to_string(480 - d / 2));
    Step(10);
}

bool Player::SendTeam(std::string& why) {
    const json* window = nullptr;
    Point target;
    // Tap points: the dump is replaced by each step.
    const std::vector<std::string> living = Reachable("MonsterView", [](const json& unit) { return Living(unit); });
    for (const std::string& at : living) {
        TapAt(at);
        Step(3);
        window = FindObject(Dump(), "HWMonsterInfo(Clone)");
        if (Active(window)) {
            target = Parse(at);
            break;
        }
        // The tap found a hero standing over the monster: a tap on bare
        // ground closes the hero's panel, a window opened for the hero closes
        // by its own button.
        if (Active(FindObject(Dump(), "HeroPanel"))) {
            TapAt("60 250");
            Step(3);
        }
        CloseWindows();
        window = nullptr;
    }
    if (!window) {
        why = "no monster opened its window";
        return false;
    }
    if (Text(FindObject(*window, "Action"), "Caption").find("Autofill") != std::string::npos) {
        Tap(*FindObject(*window, "Action"));
        Step(3);
        window = FindObject(Dump(), "HWMonsterInfo(Clone)");
    }
    const json* action = window ? FindObject(*window, "Action") : nullptr;
    if (!action || Text(action, "Caption").find("Attack") == std::string::npos) {
        why = "nobody to send: the button reads " + Text(action, "Caption");
        if (const json* close = window ? FindObject(*window, "Close") : nullptr) Tap(*close);
        Step(3);
        return false;
    }
    if (!shotTaken_) {
        Shot("monster_window.png");
        shotTaken_ = true;
    }
    if (trace_) std::ofstream(pictureDir_ + "/last_window.json") << window->dump(1);
    Tap(*action);
    const bool down = Await(
        [&](const json& d) -> const json* {
            // A reward popup holds the game until it is tapped away: the
            // next round closes it and fights on.
            if (LevelWon(d) || FeedbackShown(d)) return &d;
            for (const json* unit : FindWithComponent(d, "MonsterView"))
                if (Living(*unit) && Distance(Parse(TapPoint(*unit)), target) < 40) return nullptr;
            return &d;
        },
        60 * 60, 10);
    if (!down) {
        why = "the monster at " + std::to_string(target.x) + " " + std::to_string(target.y) + " never fell";
        if (trace_) {
            Shot("never_fell.png");
            std::ofstream(pictureDir_ + "/never_fell.json") << dump_.dump(1);
        }
    }
    return down;
}

void Player::CloseWindows() {
    const json* ui = FindObject(Dump(), "UI");
    std::vector<std::string> closes;
    for (const json& c : ui ? ui->value("children", json::array()) : json::array())
        // Windows, and the placed panels that open over the field (the shop, the wheel, the quests).
        if (c.value("active", false) &&
            (c.value("name", "").find("(Clone)") != std::string::npos || c.value("name", "").rfind("HPShop", 0) == 0 ||
             c.value("name", "").rfind("HPWheelOfFortune", 0) == 0 || c.value("name", "").rfind("HPQuests", 0) == 0)) {
            bool found = false;
            // The wheel's prize is taken before it closes.
            for (const char* name : {"ButtonGetReward", "Close", "BtnClose", "ButtonClose"})
                if (const json* close = FindObject(c, name); Active(close) && !TapPoint(*close).empty()) {
                    closes.push_back(TapPoint(*close));
                    found = true;
                    break;
                }
            // A feedback popup goes away with a tap on it.
            if (!found && c.value("name", "").rfind("HWFeedback", 0) == 0 && !TapPoint(c).empty())
                closes.push_back(TapPoint(c));
        }
    for (const std::string& at : closes) {
        TapAt(at);
        Step(30);
    }
}

int Player::TapChargedHeads() {
    const json* row = FindObject(Dump(), "BossHeads");
    if (!Shown(Dump(), "BossHeads")) return -1;
    if (!bossShotTaken_) {
        Step(120);  // the heroes on their way
        Shot("boss_fight.png");
        bossShotTaken_ = true;
        return TapChargedHeads();
    }
    std::vector<std::string> charged;
    for (const json& head : row->value("children", json::array()))
        if (Active(&head) && Text(&head, "Count").rfind("Tap", 0) == 0 && !TapPoint(head).empty())
            charged.push_back(TapPoint(head));
    for (const std::string& at : charged) {
        TapAt(at);
        Step(2);
    }
    return static_cast<int>(charged.size());
}

int Player::LevelUpHeroes() {
    const std::vector<std::string> heroes = Reachable("HeroView", [](const json&) { return true; });
    int bought = 0;
    for (const std::string& at : heroes) {
        if (LevelWon(Dump())) break;
        TapAt(at);
        const json* card = AwaitActive("HWUnitInfo(Clone)", 15);
        if (!card) {
            CloseWindows();
            continue;
        }
        if (const json* up = FindObject(*card, "Up"); Active(up)) {
            Trace("level-up of a hero at level " + Text(card, "Level"));
            Tap(*FindObject(*card, "BtnUpgrade"));
            Step(15);
            ++bought;
        }
        CloseUntilGone("HWUnitInfo(Clone)");
    }
    return bought;
}

int Player::BuyBuildings() {
    const json* wall = FindObject(Dump(), "castle_wall");
    if (!wall || TapPoint(*wall).empty()) return 0;
    if (!OnField(TapPoint(*wall))) {
        Pan(TapPoint(*wall));
        wall = FindObject(Dump(), "castle_wall");
        if (!wall || !OnField(TapPoint(*wall))) return 0;
    }
    Tap(*wall);
    int bought = 0;
    for (int round = 0; round < 40; ++round) {
        if (LevelWon(Dump())) break;  // the level was won meanwhile
        const json* window = AwaitActive("HWBuildingInfo(Clone)", 30);
        const json* entries = window ? FindObject(*window, "Entries") : nullptr;
        if (!entries) break;
        std::vector<std::string> points;
        for (const json& entry : entries->value("children", json::array()))
            if (Active(&entry) && !TapPoint(entry).empty()) points.push_back(TapPoint(entry));
        // Each entry's price, read once it is selected; the cheapest one the
        // wallet pays is bought.
        std::string cheapest;
        long best = -1;
        for (const std::string& at : points) {
            TapAt(at);
            Step(5);
            const json* shown = FindObject(Dump(), "HWBuildingInfo(Clone)");
            const json* buy = shown ? FindObject(*shown, "Buy") : nullptr;
            if (!Active(buy)) continue;
            const long price = ParseAmount(Text(buy, "Price"));
            if (price >= 0 && price <= Coins() && (best < 0 || price < best)) {
                best = price;
                cheapest = at;
            }
        }
        if (cheapest.empty()) break;
        const long before = Coins();
        TapAt(cheapest);
        Step(5);
        if (const json* shown = FindObject(Dump(), "HWBuildingInfo(Clone)"))
            if (const json* buy = FindObject(*shown, "Buy")) Tap(*buy);
        Step(40);                                  // past the window's guard against a double tap
        if (Coins() >= before && best > 0) break;  // refused (the castle's level holds it back)
        Trace("bought a building for " + std::to_string(best) + " coins");
        ++bought;
    }
    CloseUntilGone("HWBuildingInfo(Clone)");
    return bought;
}

int Player::Spend() { return LevelUpHeroes() + BuyBuildings(); }

void Player::CloseUntilGone(const std::string& window) {
    // A window may refuse a close for a moment after a purchase.
    for (int tries = 0; tries < 5 && Active(FindObject(Dump(), window)); ++tries) {
        CloseWindows();
        Step(30);
    }
}

bool Player::FightToVictory(std::string& why, int idleLimit, double bossSeconds) {
    int idle = 0, sent = 0;
    double bossStart = -1;
    while (!LevelWon(Dump())) {
        // A boss level's monsters open no window: the heroes go against the
        // boss by themselves and the player strikes with the charged heads.
        if (TapChargedHeads() >= 0) {
            if (bossStart < 0) bossStart = GameSeconds();
            if (static_cast<int>(GameSeconds()) % 30 == 0) {
                std::string health;
                for (const json* unit : FindWithComponent(Dump(), "MonsterView")) health += " " + Text(unit, "Label");
                Trace("boss fight: monsters" + (health.empty() ? std::string(" none") : health) + ", top bar " +
                      (Shown(Dump(), "HPLevelInfo") ? "shown" : "hidden") + ", heads " +
                      (Shown(Dump(), "BossHeads") ? "shown" : "hidden"));
            }
            if (GameSeconds() - bossStart > bossSeconds) {
                why = "the boss still stands after " + std::to_string(static_cast<int>(bossSeconds)) + " s";
                return false;
            }
            Step(30);
            continue;
        }
        if (spending_ && idle == 0 && sent % 4 == 0) Spend();
        if (SendTeam(why)) {
            idle = 0;
            ++sent;
            Trace("team sent; coins " + std::to_string(Coins()));
            continue;
        }
        Trace("no team: " + why);
        // Nobody to send: buy what helps, else wait for heroes to heal.
        const bool bought = spending_ && idle % 5 == 4 && Spend() > 0;
        if (++idle >= idleLimit) return false;
        Step(60);
        if (!bought) waitSeconds_ += 60 * kFrameSeconds;
    }
    return true;
}

bool Player::NextLevel(int nextLevel, std::string& why) {
    const json* next = AwaitActive("Next", 600);
    if (!next) {
        why = "expected the reward's Next; " + Where();
        return false;
    }
    Step(120);       // the window's opening animation
    CloseWindows();  // anything a last tap opened beside it
    const json* window = FindObject(Dump(), "VictoryWindow");
    if (Text(window, "Title") != "Victory!") {
        why = "the victory window reads " + Text(window, "Title");
        return false;
    }
    // Pressed and released on different frames, as a finger does: a press and
    // release in one frame also reach the field under the window Next closes
    // in that frame (a building card opened under the map).
    const std::string at = TapPoint(*FindObject(*window, "Next"));
    Input("press", at);
    Step(2);
    Input("release", at);
    ++taps_;
    // A popup over the world map (a reward's feedback) is closed as a player
    // closes it.
    bool arrived = false;
    for (int round = 0; round < 6 && !arrived; ++round) {
        arrived = AwaitScene("Lvl" + std::to_string(nextLevel), 600);
        if (!arrived) CloseWindows();
    }
    if (!arrived) {
        why = "expected level " + std::to_string(nextLevel) + " after the world map; " + Where();
        return false;
    }
    return true;
}

bool Player::RestartFromPause(int level, std::string& why) {
    const json* pause = FindObject(Dump(), "Pause");
    if (!Active(pause)) {
        why = "no pause control; " + Where();
        return false;
    }
    Tap(*pause);
    const json* menu = AwaitActive("HWPauseMenu(Clone)", 120);
    const json* restart = menu ? FindObject(*menu, "Restart") : nullptr;
    if (!restart) {
        why = "expected the pause menu with Restart; " + Where();
        return false;
    }
    Tap(*restart);
    return CloseStartBanner(level, why);
}

bool Player::Relaunch() {
    if (game_->Finish() != 0) return false;
    game_ = std::make_unique<Control>(Args(dataDir_, args_));
    dump_ = json::object();
    return game_->Started();
}

int Player::HeroCount() const { return static_cast<int>(FindWithComponent(dump_, "HeroView").size()); }

namespace {

// A wallet as its counter shows it (the short money text: "1.2K" reads 1200).
long Amount(const json& dump, const char* counter) { return ParseAmount(Text(FindObject(dump, counter), "Amount")); }

}  // namespace

long Player::Coins() const { return Amount(dump_, "Coins"); }

long Player::Gems() const { return Amount(dump_, "Gems"); }

json Player::StoredSave() const {
    const auto text = ReadPrefString(dataDir_, "Save");
    json save = text ? json::parse(*text, nullptr, false) : json::object();
    return save.is_object() ? save : json::object();
}

void Player::StoreStartSave(const std::string& dataDir, json save, int levelIndex) {
    // The buildings that stand on a level's field (their slots belong to it).
    static const char* const kFieldBuildings[] = {"Copper",       "Gold",          "Silver",
                                                  "HealingTower", "SourceOfPower", "WellOfLife"};
    save["level"] = levelIndex;
    for (json& hut : save["monsterSpawners"]) hut["count"] = 0;
    json slots = json::array();
    for (const json& slot : save.value("savedSlots", json::array()))
        if (std::none_of(std::begin(kFieldBuildings), std::end(kFieldBuildings),
                         [&](const char* name) { return slot.value("name", "") == name; }))
            slots.push_back(slot);
    save["savedSlots"] = slots;
    save["rebuilded"] = json::array();
    save["obstacles"] = json::array();
    auto prefs = Engine::PrefStore::Open(dataDir);
    prefs->SetString("Save", save.dump());
    prefs->SetInt("UserAcceptTerms", 1);
    prefs->Save();
}

double Player::GameSeconds() const { return static_cast<double>(dump_.value("frame", 0)) * kFrameSeconds; }

LevelRun Player::PlayLevel(int level, bool thenNext) {
    LevelRun run;
    run.level = level;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = GameSeconds();
    const int tapsStart = taps_;
    const int heroesStart = HeroCount();
    waitSeconds_ = 0;
    run.won = FightToVictory(run.why);
    run.heroesLost = std::max(0, heroesStart - HeroCount());
    run.coins = Coins();
    run.gems = Gems();
    run.gameSeconds = GameSeconds() - gameStart;
    run.waitSeconds = waitSeconds_;
    // A flush, so the save shows what the level left.
    game_->Send("background");
    game_->Send("foreground");
    run.save = StoredSave();
    for (const json& slot : run.save.value("savedSlots", json::array())) run.buildings += slot.value("level", 0) + 1;
    for (const json& hero : run.save.value("heroes", json::array()))
        run.bestHeroLevel = std::max(run.bestHeroLevel, hero.value("level", 0) + 1);
    if (run.won && thenNext) run.won = NextLevel(level + 1, run.why);
    run.taps = taps_ - tapsStart;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return run;
}

}  // namespace e2e
