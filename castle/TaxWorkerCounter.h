#pragma once

#include "platform/core/Component.h"

// Sits on the object under which the tax workers are placed, so its children
// are the workers. `MaxSpawns` is the tax office's worker limit ("TaxCount",
// set by the castle model).
class TaxWorkerCounter : public Engine::Component {
public:
    static inline TaxWorkerCounter* instance = nullptr;
    int MaxSpawns = 0;

    int CurrentCount() const;
    bool CanSpawn() const { return CurrentCount() < MaxSpawns; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
