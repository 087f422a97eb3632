#pragma once

#include "kit_extras/AEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace WickerTools {

class AttributeSet;

// Runs the effects of a group of attribute sets. New effects wait for the
// next Tick; one whose id is already running extends that effect instead.
// Timed effects count down with the frame's scaled time and are reverted and
// removed when their time is over; instant ones apply once and are not kept.
class EffectsController : public Engine::Component {
public:
    using OnEffect = Engine::Event<AEffect&>;

    OnEffect e_onEffectAdd;
    OnEffect e_onEffectRemove;

    void BeginPlay(const EffectsConfig* config, const std::vector<AttributeSet*>& sets);
    void AddNewSet(AttributeSet* set);
    void RemoveSetFromList(AttributeSet* set);
    void ActivateEffect(Engine::GameObject* instigator, const std::string& effectId);
    void ActivateEffect(Engine::GameObject* instigator, const EffectData* data);
    AEffect* GetEffect(const std::string& id) const;
    void RemoveEffectById(const std::string& id);
    void Tick(float deltaTime);
    void EndPlay();

    size_t RunningCount() const { return m_effects ? m_effects->size() : 0; }

    void Update() override;

private:
    void Enqueue(EffectPtr effect, Engine::GameObject* instigator);
    std::vector<AttributeSet*> LiveSets() const;

    std::unique_ptr<std::vector<Engine::Ref<AttributeSet>>> m_attribSets;
    std::unique_ptr<std::vector<EffectPtr>> m_effects;
    std::vector<EffectPtr> m_add;
    std::vector<EffectPtr> m_remove;
    const EffectsConfig* m_config = nullptr;
};

}  // namespace WickerTools
