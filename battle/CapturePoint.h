#pragma once

#include "platform/core/Component.h"

// The goal area of the older tower-defence flow: a unit that walks into its
// trigger is removed and reported with the string event "Captured".
class CapturePoint : public Engine::Component {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
