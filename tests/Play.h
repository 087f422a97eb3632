#pragma once

// A player of the real binary: every step is a tap on something the dump
// shows. Shared by the play-through tests and the play tool in bench/.
#include "tests/Control.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

bool Active(const nlohmann::json* object);
// Whether the first object named `name` in the dump is active and not faded
// out by a canvas group of its own or of a parent.
bool Shown(const nlohmann::json& dump, const std::string& name);
// The level's "Victory!" window shows, or the last level's win (no window:
// the HUD gone over the celebrating heroes) has come.
bool LevelWon(const nlohmann::json& dump);
// The text of the first object named `name` under `root`; "<none>" when there
// is no such object, "<no text>" when it shows none.
std::string Text(const nlohmann::json* root, const char* name);

// What one level took.
struct LevelRun {
    int level = 0;  // 1-based
    bool won = false;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int taps = 0;
    int heroesLost = 0;
    long coins = 0;  // the wallets when the level ended
    long gems = 0;
    int buildings = 0;       // the levels of the saved buildings summed, after the level
    int bestHeroLevel = 0;   // 1-based, of the saved heroes after the level
    double waitSeconds = 0;  // game seconds with no team to send
    nlohmann::json save;     // the save flushed when the level was won
    std::string why;         // why it was not won
};

// A game on a data folder, driven frame by frame. Every wait is a bounded
// loop of steps; what it found points into the latest dump and holds until
// the next step.
class Player {
public:
    Player(std::string dataDir, std::string pictureDir, std::vector<std::string> extraArgs = {});

    Control& Game() { return *game_; }
    const nlohmann::json& Dump() const { return dump_; }
    int Taps() const { return taps_; }

    const nlohmann::json& Step(int frames);
    // While on, every tap is kept as a script line ("at T tap X Y", T the
    // runner time of the frames stepped before it), to replay as --script.
    void Record(bool on) { recording_ = on; }
    const std::string& Recorded() const { return script_; }
    void TapAt(const std::string& point);
    // A "tap", "press" or "release" at "X Y", recorded when recording.
    void Input(const std::string& kind, const std::string& point);
    void Tap(const nlohmann::json& object);

    // Steps until `found` answers an object, at most maxFrames; null when it
    // never did.
    const nlohmann::json* Await(const std::function<const nlohmann::json*(const nlohmann::json&)>& found, int maxFrames,
                                int every = 5);
    const nlohmann::json* AwaitActive(const std::string& name, int maxFrames);
    bool AwaitGone(const std::string& name, int maxFrames);
    // Steps until the active scene is `scene`.
    bool AwaitScene(const std::string& scene, int maxFrames);

    // Scene, frame and open windows, for failure messages.
    std::string Where() const;
    // A PNG of this moment, into the picture folder.
    void Shot(const std::string& name);

    // The first run's terms, then the level's start banner: true once the
    // level runs with its banner closed.
    bool AcceptTerms();
    bool CloseStartBanner(int level, std::string& why);

    // One fight: tap a living monster, fill the team in its window and send
    // it, then wait until that monster is down. False (with a reason) when no
    // tap brought a team out this time. The first window seen is saved as
    // monster_window.png.
    bool SendTeam(std::string& why);
    // Taps the close button of every open window.
    void CloseWindows();
    // Closes windows until the one named is gone (a few tries).
    void CloseUntilGone(const std::string& window);
    // What a player buys between fights: a level for each hero on the field
    // whose card shows the level-up as affordable (mana and coins), then the
    // cheapest affordable building of the castle's list, again and again while
    // the coins last. The number of purchases.
    int Spend();
    // Whether FightToVictory spends between fights (off: it only fights).
    void SetSpending(bool on) { spending_ = on; }
    int LevelUpHeroes();
    int BuyBuildings();
    // During a boss fight (its heads row shown): taps every head that reads
    // "Tap!"; the number tapped, -1 when no boss fight runs. The first boss
    // fight seen is saved as boss_fight.png.
    int TapChargedHeads();
    // Fights until the level is won (LevelWon), giving up after
    // `idleLimit` rounds in which no team could be sent, or after
    // `bossSeconds` game seconds of a boss fight.
    bool FightToVictory(std::string& why, int idleLimit = 40, double bossSeconds = 600);
    // "Next" of the victory window, then the world map's walk to the next level.
    bool NextLevel(int nextLevel, std::string& why);
    // The pause control, then the menu's "Restart": the level loads again.
    bool RestartFromPause(int level, std::string& why);
    // Quits (the save is written) and starts the binary again on the same data.
    bool Relaunch();

    // Heroes on the field (hidden ones included) and the wallets' amounts.
    int HeroCount() const;
    long Coins() const;
    long Gems() const;
    double GameSeconds() const;

    // Plays level `level` (its scene running) to victory and through to the
    // next level's scene.
    LevelRun PlayLevel(int level, bool thenNext);

    // The "Save" in the data folder as last flushed (an empty object when none).
    nlohmann::json StoredSave() const;
    // Writes a save into a data folder before the game starts on it, as the
    // end of the level before `levelIndex` (0-based) leaves it: that level,
    // every hut's count at 0, no map buildings, ruins or obstacles of the
    // level before. The terms count as accepted.
    static void StoreStartSave(const std::string& dataDir, nlohmann::json save, int levelIndex);

private:
    void Trace(const std::string& line) const;
    // Tap points on the field of the objects with `component` that `keep`
    // accepts; when none is in view but some are elsewhere, the camera is
    // dragged towards the first one.
    std::vector<std::string> Reachable(const std::string& component, bool (*keep)(const nlohmann::json&));
    void Pan(const std::string& towards);

    std::string dataDir_, pictureDir_;
    std::vector<std::string> args_;
    std::unique_ptr<Control> game_;
    nlohmann::json dump_ = nlohmann::json::object();
    int taps_ = 0;
    bool shotTaken_ = false;
    bool bossShotTaken_ = false;
    bool spending_ = false;
    bool trace_ = false;      // WICKER_PLAY_TRACE: one line per fight and purchase on stderr
    double waitSeconds_ = 0;  // summed by FightToVictory
    bool recording_ = false;
    std::string script_;
};

}  // namespace e2e
