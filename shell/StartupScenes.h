#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Runtime;
}

// The first scene: loading screen, save and settings, string bus, game
// manager and the persistent publisher object.
inline constexpr std::string_view kPreloaderScene = "Preloader";
// Level scenes "Lvl1" .. "Lvl19".
inline constexpr int kLevelSceneCount = 19;

// 1-based number of the level scene for a 0-based saved level, clamped to the
// level scenes that exist.
int LevelSceneNumber(int savedLevel);
// "Lvl" + LevelSceneNumber; logs when the saved level had to be clamped.
std::string LevelSceneName(int savedLevel);

// The objects the shell puts into every scene: the save component and the
// settings manager. Level-scene builders call it first.
void AddShellSceneObjects();

// Registers the preloader scene and the level scenes. Level scenes hold only
// the shell's objects until the battle registers its own builders over them.
void RegisterStartupScenes(Engine::Runtime& runtime);
