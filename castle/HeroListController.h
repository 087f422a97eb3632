#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class SpawnPoint;

// The older hero-list button (no caller): a tap opens the hero card without a
// hero.
class HeroListController {
public:
    HeroListController(Engine::Button* button, SpawnPoint* spawnPoint) : _button(button), _spawnPoint(spawnPoint) {}

    void Click();
    void EnableButton() {}

private:
    Engine::Ref<Engine::Button> _button;
    SpawnPoint* _spawnPoint = nullptr;
};
