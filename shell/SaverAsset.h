#pragma once

#include "shell/Saver.h"

#include <string_view>

// The one save asset of the run: created on first use with the authored
// new-game values from data/save/new_game.json, then shared by every scene's
// Game::Data, which loads the stored save over it. It lives for the whole run.
class SaverAsset {
public:
    static constexpr std::string_view kPath = "save/new_game.json";

    static Saver& Get();
    // The new-game values as authored (read once).
    static const Saver& Authored();
    // Puts the asset back to the new-game values (a fresh run; tests).
    static void Reset();
};
