#pragma once

#include "platform/core/Component.h"

// Counts the colliders in its zone (entered minus left), with no tag filter.
class AiCountCollider : public Engine::Component {
public:
    int countIn = 0;
    void OnTriggerEnter2D(Engine::Collider2D&) override { ++countIn; }
    void OnTriggerExit2D(Engine::Collider2D&) override { --countIn; }
};
