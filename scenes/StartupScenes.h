#pragma once

// The game's scenes, assembled from every subsystem's objects and templates:
// `scenes/` is the one game folder that may include them all.

#include <string_view>

namespace Engine {
class Runtime;
}

// The first scene: loading screen, save and settings, string bus, game
// manager and the persistent publisher object.
inline constexpr std::string_view kPreloaderScene = "Preloader";

// Registers the preloader scene and the level scenes. Level scenes hold only
// the shell's objects until the battle registers its own builders over them.
void RegisterStartupScenes(Engine::Runtime& runtime);
