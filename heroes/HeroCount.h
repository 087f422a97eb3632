#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/ITickable.h"
#include "platform/ui/TextLabel.h"

// Reports the number of heroes on the field when it changes (the first tick
// always reports).
class HeroCount : public Engine::ITickable {
public:
    Engine::Event<int> OnChanged;

    explicit HeroCount(Engine::TextLabel* text = nullptr) : _text(text) {}
    int Value() const { return _cachedValue; }
    void Tick() override;

private:
    int _cachedValue = -1;
    Engine::Ref<Engine::TextLabel> _text;
};

// Writes the number of heroes on the field into its label every frame.
class HeroCountView : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> _text;
    void Update() override;
};
