#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

// Listener of the string bus: the scene object and the text the raiser passed.
using MyEvent = Engine::Event<Engine::GameObject*, const std::string&>;
using EventListener = MyEvent::Handler;

// The older string-keyed event bus: one component kept across scene loads,
// reached through static operations. Registering looks for a bus in the scene
// when none is published; raising and unregistering do nothing without one.
class EventManager : public Engine::Component {
public:
    static void StartListening(const std::string& eventName, const EventListener& listener);
    static void StopListening(const std::string& eventName, const EventListener& listener);
    static void TriggerEvent(const std::string& eventName, Engine::GameObject* obj, const std::string& param);

    static EventManager* instance() { return s_instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    std::map<std::string, MyEvent, std::less<>> eventDictionary;

private:
    static inline Engine::Ref<EventManager> s_instance;
};
