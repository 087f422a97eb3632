#pragma once

#include "app/RunnerOptions.h"
#include "app/Script.h"

#include <functional>
#include <string>

namespace Engine {
class Runtime;
class IRenderer;
}  // namespace Engine

// What the game plugs into the runner: its scenes and templates, the scene it
// starts in, and how a frame is drawn.
struct GameSetup {
    std::function<void(Engine::Runtime&)> registerContent;
    std::string firstScene;
    std::function<void(Engine::Runtime&, Engine::IRenderer&)> draw;
};

// Runs the game windowed or headless until it quits, the script quits or the
// --seconds / --frames limit is reached; then writes the dump and the
// screenshot, sends the quit notice and flushes the preference store.
// Returns the process exit code.
int RunGame(const RunnerOptions& options, const ScriptParse& script, const GameSetup& setup);
