#pragma once

#include "platform/core/Component.h"

// Sits on the object under which the factory places hero units, so its
// children are the heroes on the field. `MaxSpawns` is the slot limit (set
// by the castle model); a classless hero takes one slot, a classed one three.
class HeroCounter : public Engine::Component {
public:
    static inline HeroCounter* instance = nullptr;
    int MaxSpawns = 0;

    int CurrentCount() const;
    int slotCount() const;
    bool CanSpawn() const { return slotCount() < MaxSpawns; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
