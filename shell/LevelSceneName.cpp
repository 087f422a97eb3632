/*
 * Turns a saved level into the name of a scene that exists; the number is clamped first and the
 * name is built from the result.
 */
#include "shell/LevelSceneName.h"

#include "platform/core/Log.h"

int LevelSceneNumber(int savedLevel) {
    // Compared before adding one, so the largest int does not overflow.
    if (savedLevel < 0) return 1;
    // Level 18 still maps by adding one, to 19; level 19 and above stay at 19.
    if (savedLevel >= kLevelSceneCount) return kLevelSceneCount;
    return savedLevel + 1;
}

std::string LevelSceneName(int savedLevel) {
    const int number = LevelSceneNumber(savedLevel);
    std::string name = "Lvl" + std::to_string(number);
    // The same bounds as the clamp in LevelSceneNumber: change them together, or a clamped level
    // goes unlogged.
    if (savedLevel < 0 || savedLevel >= kLevelSceneCount)
        Engine::Log::Warning("Saved level " + std::to_string(savedLevel) + " has no level scene; playing " + name);
    return name;
}
