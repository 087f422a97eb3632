#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

// What the huts, monsters and rewards need of the subsystems above them, held
// by the level scene (Engine::SceneHeld) and filled by its builder: the ruin's
// rebuild offer and the reward icon's flight (castle). The fight teams'
// target list (heroes) and the tutorial's three monster hooks (meta) are left
// empty until those are built. An empty hook does nothing.
struct HutHooks {
    std::function<void(Engine::GameObject& hut)> enableRebuild;
    // Left empty: the heroes' fight-team target list.
    std::function<void(Engine::GameObject& monster)> removeTarget;
    std::function<void(const std::string& item, Engine::GameObject& from)> flyItem;
    // Left empty until the tutorial is built.
    std::function<void()> showMonsterWindow;
    // The monster window's hand over its fight button, handed to the tutorial.
    std::function<void(Engine::GameObject* hand)> setFightHand;
    std::function<void()> clickFight;

    static HutHooks& Get();
    static void Reset();
};
