#pragma once

#include <functional>

namespace Engine {
class GameObject;
}

// What the item windows tell the tutorial, which lives above them: the
// tutorial fills these when its scene objects are made; unset, nothing is
// told.
struct ItemTutorialHooks {
    // The inventory's first cell, after every fill of the grid.
    std::function<void(Engine::GameObject* firstCell)> showHandItemInv;
    // An item card opened for a hero, with its equip button.
    std::function<void(Engine::GameObject* equipButton)> itemClick;
    // An item was put on.
    std::function<void()> itemEquip;

    static ItemTutorialHooks& Hooks();
};
