/*
 * Turns the window's parameters into a prepared map, then leaves the level by one common exit.
 * Init stores the level that Show's coroutine reads, so it has to come first. With or without
 * animation the flow ends in OnNextLevel, which loads the scene and then hides the window.
 */
#include "battle/worldmap/HWLevelsMap.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UISystem.h"

#include <any>
#include <string>

namespace {
template <class T>
T Arg(const ObjectArrayPtr& param, size_t index, T fallback) {
    if (!param || index >= param->size()) return fallback;
    // The cast needs the exact stored type: a bool passed where an int is asked for gives the
    // fallback.
    if (const T* value = std::any_cast<T>(&(*param)[index])) return *value;
    return fallback;
}
}  // namespace

void HWLevelsMap::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    _level = Arg<int>(param, 0, 0);
    LevelsMap* map = _levelsMap.Get();
    if (map) {
        // Removing the handler first keeps a repeated Init from loading the next level twice.
        map->onNextLevel -= Engine::Delegate<int>(this, &HWLevelsMap::OnNextLevel);
        map->onNextLevel += Engine::Delegate<int>(this, &HWLevelsMap::OnNextLevel);
        map->Init(_level);
    }
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->vertical = Arg<bool>(param, 1, false);
        Engine::UISystem::LayoutAll();  // the position is read from the laid-out map
        scroll->SetVerticalNormalizedPosition(map ? map->MapPosition() : 0.f);
    }
}

void HWLevelsMap::Show() {
    Widget::Show();
    StartCoroutine(StartAnimation());
}

Engine::Routine HWLevelsMap::StartAnimation() {
    co_await Engine::NextFrame{};
    LevelsMap* map = _levelsMap.Get();
    if (!map) {
        OnNextLevel(_level + 1);
        co_return;
    }
    // With a limit of 19, level 18 still plays the walk and level 19 jumps.
    if (_level < _numberLastLevelHasMap)
        map->LevelCompleted();
    else
        map->JumpToNextLevel();
}

void HWLevelsMap::OnNextLevel(int level) { StartCoroutine(LoadLevel(level)); }

Engine::Routine HWLevelsMap::LoadLevel(int level) {
    co_await Engine::NextFrame{};
    const std::string scene = "Lvl" + std::to_string(level);
    if (!Engine::Runtime::Current().LoadScene(scene)) Engine::Log::Error("No level scene " + scene, Name());
    Hide();
}
