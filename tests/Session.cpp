/*
 * Plays the game by sending text commands and choosing each next tap from the latest JSON dump.
 * Step is the one place that advances frames and replaces dump_, so pointers found in the dump die
 * with each Step and tap points are copied as strings. A level is entered first, then SendTeam
 * records the tapped monster in target_ and AwaitFight watches that spot. ReadSave and BadCopies
 * need no session, as they look only at the data folder.
 */
#include "tests/Session.h"

#include "platform/serial/JsonRecord.h"
#include "shell/SaverAsset.h"

#include <cmath>
#include <sstream>

namespace e2e {

using nlohmann::json;

namespace {

// Takes null so a failed lookup can be passed straight in; an object without the field counts as
// inactive.
bool Active(const json* object) { return object && object->value("active", false); }

std::string Caption(const json* root, const char* name) {
    const json* object = root ? FindObject(*root, name) : nullptr;
    const json* caption = object ? FindObject(*object, "Caption") : nullptr;
    return caption ? caption->value("text", "") : std::string();
}

// The window size is fixed because SendTeam also taps a fixed point.
std::vector<std::string> SessionArgs(const TempDir& dir, int seed, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--data-dir", dir.path().string(), "--size", "540x960",
                                     "--seed",     std::to_string(seed)};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// A monster still standing: drawn, and its bar not yet at zero.
bool Living(const json& unit) {
    const json* bar = FindObject(unit, "HealthBar");
    const json* label = bar ? FindObject(*bar, "Label") : nullptr;
    const std::string hp = label ? label->value("text", "") : std::string();
    // The prefix test matches only at the start: "0/50" is down, while "10/50" still stands. A
    // label without a slash does not count as living.
    return !TapPoint(unit).empty() && hp.find('/') != std::string::npos && hp.rfind("0/", 0) != 0;
}

// Takes "x y" tap points: "100 200" and "130 240" are 50 apart.
float Distance(const std::string& a, const std::string& b) {
    float ax = 0, ay = 0, bx = 0, by = 0;
    std::istringstream(a) >> ax >> ay;
    std::istringstream(b) >> bx >> by;
    return std::hypot(ax - bx, ay - by);
}

}  // namespace

std::optional<Saver> ReadSave(const std::filesystem::path& dir) {
    const std::optional<std::string> text = ReadPrefString(dir, "Save");
    if (!text) return std::nullopt;
    Saver save = SaverAsset::Authored();
    // A failed read drops the whole record, so a half-overwritten save is never returned. Callers
    // get the same empty result for a missing save.
    if (!Engine::JsonRecord::FromJsonOverwrite(*text, save).Ok()) return std::nullopt;
    return save;
}

int BadCopies(const std::filesystem::path& dir) {
    int n = 0;
    // Looks at the top level of the folder only, and throws if the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".bad-") != std::string::npos) ++n;
    return n;
}

Session::Session(const TempDir& dir, int seed, const std::vector<std::string>& extraArgs)
    : game_(SessionArgs(dir, seed, extraArgs)) {}

const json& Session::Step(int frames) {
    game_.Send("step " + std::to_string(frames));
    dump_ = game_.Dump();
    // Later lookups call value() on the dump, which throws on anything but an object; an empty
    // object just finds nothing.
    if (!dump_.is_object()) dump_ = json::object();
    return dump_;
}

std::string Session::EnterLevel() {
    // At most 80 rounds of 30 frames. Terms and banner are both checked each round, so a save with
    // the terms already accepted takes the same path.
    for (int frames = 0; frames < 2400; frames += 30) {
        Step(30);
        if (const json* accept = FindObject(dump_, "Accept"); Active(accept)) game_.Send("tap " + TapPoint(*accept));
        const json* banner = FindObject(dump_, "Banner");
        if (dump_.value("scene", "").rfind("Lvl", 0) == 0 && Active(banner)) {
            // Copied before the Step below, which frees the banner it is read from.
            const std::string caption = Caption(&dump_, "Banner");
            game_.Send("tap " + TapPoint(*banner));
            Step(30);
            return caption;
        }
    }
    return {};
}

// Works on the latest dump, so a call before the first Step finds no monster and returns false.
bool Session::SendTeam() {
    std::vector<std::string> targets;
    for (const json* unit : FindWithComponent(dump_, "MonsterView"))
        if (Living(*unit)) targets.push_back(TapPoint(*unit));
    for (const std::string& at : targets) {
        game_.Send("tap " + at);
        Step(3);
        const json* window = FindObject(dump_, "HWMonsterInfo(Clone)");
        if (!Active(window)) {
            if (Active(FindObject(dump_, "HeroPanel"))) {
                game_.Send("tap 60 250");
                Step(3);
            }
            continue;
        }
        if (Caption(window, "Action").find("Autofill") != std::string::npos) {
            game_.Send("tap " + TapPoint(*FindObject(*window, "Action")));
            Step(3);
            // Looked up again because the Step freed the old window, and the button should now
            // read Attack.
            window = FindObject(dump_, "HWMonsterInfo(Clone)");
        }
        if (window && Caption(window, "Action").find("Attack") != std::string::npos) {
            game_.Send("tap " + TapPoint(*FindObject(*window, "Action")));
            target_ = at;
            Step(3);
            return true;
        }
        // No team could be sent from this window, so it is closed before the next monster is
        // tried.
        if (const json* close = window ? FindObject(*window, "Close") : nullptr) game_.Send("tap " + TapPoint(*close));
        Step(3);
    }
    return false;
}

// Frames go by in tens, so a limit of 25 runs up to 30, and a limit of 0 returns false without
// stepping.
bool Session::AwaitFight(int maxFrames) {
    for (int frames = 0; frames < maxFrames; frames += 10) {
        Step(10);
        if (Won()) return true;
        bool standing = false;
        // Monsters are matched by place: with the target at "200 400", one at "220 410" is about
        // 22 away and still counts as standing.
        for (const json* unit : FindWithComponent(dump_, "MonsterView"))
            if (Living(*unit) && Distance(TapPoint(*unit), target_) < 40) standing = true;
        if (!standing) return true;
    }
    return false;
}

int Session::Collect() {
    int taken = 0;
    // The object is dead after a successful tap, so each use below looks its object up afresh.
    auto tap = [&](const json* object) {
        if (!Active(object) || TapPoint(*object).empty()) return false;
        game_.Send("tap " + TapPoint(*object));
        Step(30);
        return true;
    };
    // Offers open one after another (a closed daily window opens the
    // welcome back): until two quiet rounds in a row.
    auto offers = [&] {
        // Any tap resets the quiet count, and 12 rounds cap the loop if windows keep coming.
        for (int round = 0, quiet = 0; round < 12 && quiet < 2; ++round) {
            Step(30);
            bool any = false;
            if (const json* back = FindObject(dump_, "HWWelcomeBack(Clone)"); Active(back))
                if (tap(FindObject(*back, "Take"))) any = true, ++taken;
            // The daily window takes its prize with a tap anywhere on it.
            if (const json* daily = FindObject(dump_, "HWDailyBonus(Clone)"); Active(daily))
                if (tap(FindObject(*daily, "Title"))) any = true, ++taken;
            if (const json* popup = FindObject(dump_, "HWFeedback(Clone)"); Active(popup))
                if (tap(popup)) any = true;
            quiet = any ? 0 : quiet + 1;
        }
    };
    offers();
    // The castle screen's producers, then back to the battle.
    if (tap(FindObject(dump_, "ButtonCastle"))) {
        // Offers are cleared before and after the producers are tapped, so a window opened by one
        // step is gone before the next.
        offers();
        for (const char* producer : {"CastleMana", "ForgeItem"})
            if (tap(FindObject(dump_, producer))) ++taken;
        offers();
        tap(FindObject(dump_, "ButtonBattle"));
        Step(30);
    }
    return taken;
}

// Reads the last dump without stepping, so the answer changes only after a Step.
bool Session::Won() const { return Active(FindObject(dump_, "VictoryWindow")); }

}  // namespace e2e
