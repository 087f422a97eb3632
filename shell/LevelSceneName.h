#pragma once

#include <string>

// Level scenes "Lvl1" .. "Lvl19". A leaf header: the preloader picks the scene
// of the saved level with it, and the scene assembly registers them by it.
inline constexpr int kLevelSceneCount = 19;

// 1-based number of the level scene for a 0-based saved level, clamped to the
// level scenes that exist.
int LevelSceneNumber(int savedLevel);
// "Lvl" + LevelSceneNumber; logs when the saved level had to be clamped.
std::string LevelSceneName(int savedLevel);
