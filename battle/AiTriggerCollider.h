#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Collider2D;
}
class AiBehavior;

// A zone of a unit (its collider on the same object): reports allowed
// colliders entering, staying and leaving to the unit's AI host. The zone is
// silent until it has started. Attack zones are the child objects named
// "MeleeAttack" and "RangedAttack".
class AiTriggerCollider : public Engine::Component {
public:
    std::vector<std::string> tags;
    Engine::Ref<Engine::Collider2D> col;
    Engine::Ref<AiBehavior> aiBehavior;

    // Empty allows every tag; otherwise an exact match with any entry.
    static bool TagAllowed(const std::vector<std::string>& allowed, std::string_view tag);
    // Adds tag unless present.
    void AddTag(std::string_view tag);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
};
