#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

// What the huts, monsters and rewards need of the subsystems above them,
// filled by those when their scene objects are made: the ruin's rebuild offer
// and the reward icon's flight (castle), the fight teams' target list (heroes) and the tutorial's monster hooks
// (meta). An empty hook does nothing.
struct HutHooks {
    std::function<void(Engine::GameObject& hut)> enableRebuild;
    std::function<void(Engine::GameObject& monster)> removeTarget;
    std::function<void(const std::string& item, Engine::GameObject& from)> flyItem;
    std::function<void()> showMonsterWindow;
    // The monster window's hand over its fight button, handed to the tutorial.
    std::function<void(Engine::GameObject* hand)> setFightHand;
    std::function<void()> clickFight;

    static HutHooks& Get();
    static void Reset();
};
