#pragma once

#include "kit_extras/AEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace WickerTools {

// Base of objects spawned by effects: BeginPlay keeps who caused the effect;
// derived components start their own behaviour there.
class EffectObjectBase : public Engine::Component {
public:
    virtual void BeginPlay(Engine::GameObject* instigator) { m_instigator.Reset(instigator); }

protected:
    Engine::Ref<Engine::GameObject> m_instigator;
};

// Spawns the templates of its payload at the instigator's position when
// activated; the spawned objects live on their own, past the effect.
class EffectSpawnObject : public AEffect {
public:
    using AEffect::AEffect;
    void Activate(Engine::GameObject* instigator) override;
};

// Makes effects from records by their type.
class EffectStatics {
public:
    static EffectPtr Implementation(const std::string& id, const EffectsConfig* config);
    static EffectPtr Implementation(const EffectData* data);
};

}  // namespace WickerTools
