#pragma once

// A played session of the real binary for the crash and clock tests: it
// enters the level the save names, sends teams at monsters by tapping what
// the dump shows, and reads back the save a data folder holds.

#include "shell/Saver.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The "Save" of a data folder read as the game reads it: every field, or nothing.
std::optional<Saver> ReadSave(const std::filesystem::path& dataDir);
// Copies of a damaged store or file the game moved aside ("*.bad-*").
int BadCopies(const std::filesystem::path& dataDir);

class Session {
public:
    Session(const TempDir& dir, int seed, const std::vector<std::string>& extraArgs = {});

    Control& Game() { return game_; }
    const nlohmann::json& Step(int frames);
    const nlohmann::json& Dump() const { return dump_; }

    // Accepts the terms when asked and closes the level's start banner; the
    // banner's caption, "" when no level came up.
    std::string EnterLevel();
    // Taps a monster and, in its window, Autofill and Attack; true when a
    // team was sent. A tap that opened a hero's panel is closed again.
    bool SendTeam();
    // Steps until the monster the last team was sent at is down (or the
    // level won), at most maxFrames; false when it still stands.
    bool AwaitFight(int maxFrames);
    bool Won() const;
    // Takes what the game offers on its own (the welcome-back income, the
    // daily prize, the mill's mana and the forge's item on the castle screen)
    // and taps reward popups away; the number of taps that took something.
    int Collect();

private:
    Control game_;
    nlohmann::json dump_ = nlohmann::json::object();
    std::string target_;  // tap point of the monster the last team went for
};

}  // namespace e2e
