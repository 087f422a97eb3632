#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// Base of the map's senders of enemies (the monster hut, the obstacle): its
// slot name keys its table rows and its saved record.
class Spawner : public Engine::Component {
public:
    std::string spawnerName;

    // The player may open this spawner's window.
    virtual bool CanShow() const = 0;
    // The hero may take a fighting slot here.
    virtual bool IsAllowed(const Engine::GameObject* unit) const = 0;
    virtual bool HasDefenders() const = 0;
    virtual void Spawn(Engine::Transform& position, Engine::Transform& destination) = 0;
};
