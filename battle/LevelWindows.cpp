/*
 * Registers the builders of three windows with the runtime and adds their names to a window host.
 * The two lists are kept by hand, so a new window needs both.
 */
#include "battle/LevelWindows.h"

#include "battle/LevelWindowsBuilder.h"
#include "battle/worldmap/LevelsMapBuilder.h"
#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace {
constexpr const char* kWindows[] = {"HWStartLevel", "HWPauseMenu", "HWLevelsMap"};
}

void RegisterLevelWindows(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("HWStartLevel", LevelWindowsBuilder::BuildStartLevel);
    runtime.RegisterTemplate("HWPauseMenu", LevelWindowsBuilder::BuildPauseMenu);
    runtime.RegisterTemplate("HWLevelsMap", [](Engine::GameObject& root) { LevelsMapBuilder::Build(root); });
}

void AddLevelWindows(UIHandler& host) {
    // A name the host already has is skipped, so a repeated call adds no duplicates.
    for (const char* name : kWindows)
        if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), name) == host._windowsPrefabs.end())
            host._windowsPrefabs.emplace_back(name);
}
