#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Collider2D;
}
class AiBehavior;

// The alone detector: once no allowed collider has stayed in its zone for
// aloneDuration seconds of fixed steps, every receiver's object is sent
// "OnTriggerAloneStart"; the next allowed stay sends "OnTriggerAloneEnd".
class AiTriggerAlone : public Engine::Component {
public:
    float aloneDuration = 1;
    std::vector<Engine::Ref<Engine::Component>> receivers;
    std::vector<std::string> tags;
    Engine::Ref<AiBehavior> ai;
    Engine::Ref<Engine::Collider2D> col;
    float counter = 0;
    bool triggered = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

private:
    void Notify(std::string_view message) const;
};
