/*
 * Keeps one published bus component and routes string-named events through its dictionary to the
 * listeners of that name. The static operations all go through the published reference, which
 * Awake or a registration sets and OnDestroy clears.
 */
#include "shell/EventManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace Engine;

void EventManager::Awake() {
    if (!s_instance) {
        s_instance.Reset(this);
        Object::DontDestroyOnLoad(&gameObject());
    } else if (s_instance.Get() != this) {
        Object::Destroy(&gameObject());
    }
}

void EventManager::OnDestroy() {
    // A destroyed duplicate must not unpublish the bus that is still in use.
    if (s_instance.Get() == this) s_instance.Reset();
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
    if (!s_instance) {
        if (auto* found = Runtime::Current().FindObjectOfType<EventManager>(false); found && found->enabled())
            s_instance.Reset(found);
        if (!s_instance) {
            Log::Info("Have no event manager on scene");
            return;
        }
    }
    // Indexing creates the entry on first registration; removing and raising use find instead, so
    // unknown names add nothing to the dictionary.
    s_instance->eventDictionary[eventName].Add(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
    EventManager* bus = s_instance.Get();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.Remove(listener);
}

void EventManager::TriggerEvent(const std::string& eventName, GameObject* obj, const std::string& param) {
    EventManager* bus = s_instance.Get();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.Invoke(obj, param);
}
