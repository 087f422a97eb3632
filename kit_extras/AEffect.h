#pragma once

#include "kit_extras/EffectData.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace WickerTools {

class AttributeSet;

// Base of the timed and instant effects an EffectsController runs. The
// controller calls Activate once when the effect is made, OnAdd per
// attribute set when it joins, Tick every frame and OnRemove per set when
// its time is over.
class AEffect {
public:
    explicit AEffect(EffectData data) : m_data(std::move(data)) {}
    virtual ~AEffect() = default;

    float RemainedDuration = 0;

    float Duration() const { return m_data.duration; }
    bool HasDuration() const { return m_data.duration > 0; }
    const std::string& Id() const { return m_data.id; }
    const EffectData& Data() const { return m_data; }

    virtual void Activate(Engine::GameObject* /*instigator*/) {}
    virtual void OnAdd(AttributeSet& /*set*/) { RemainedDuration = Duration(); }
    virtual void AddDuration(float delta) { RemainedDuration += delta; }
    virtual void Tick(float deltaTime) {
        if (RemainedDuration > 0) RemainedDuration -= deltaTime;
    }
    virtual void OnRemove(AttributeSet& /*set*/) {}

protected:
    EffectData m_data;
};

using EffectPtr = std::shared_ptr<AEffect>;

}  // namespace WickerTools
