#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class UIHandler;
namespace Engine {
class GameObject;
}

// The quests panel's HUD ticket: shown from the second level on, not on boss
// levels; its mark shows while a listed quest waits to be claimed.
class TicketQuests : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _ticket;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _mark;
    Engine::Ref<UIHandler> _uiHandler;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Click();
};
