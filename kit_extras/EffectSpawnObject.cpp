/*
 * Makes effect objects from records and carries out the spawning kind. The overload taking an id
 * looks up the record and hands it to the other, which picks the class by type.
 */
#include "kit_extras/EffectSpawnObject.h"

#include "kit_extras/AssetSpawner.h"
#include "kit_extras/EffectAttrbuteMF.h"
#include "platform/core/GameObject.h"

namespace WickerTools {

void EffectSpawnObject::Activate(Engine::GameObject* instigator) {
    // Read once, so every spawn request gets the same place; without an instigator that is the
    // origin.
    const Engine::Vector3 at = instigator ? instigator->transform().position() : Engine::Vector3{};
    // The callback may run after the instigator is gone, so it holds a checked reference and not
    // the raw pointer.
    Engine::Ref<Engine::GameObject> who(instigator);
    for (const std::string& address : m_data.payload)
        AssetSpawner::Spawn(address, nullptr, at, [who](Engine::GameObject* made) {
            if (!made) return;
            if (auto* base = made->GetComponent<EffectObjectBase>()) base->BeginPlay(who.Get());
        });
}

EffectPtr EffectStatics::Implementation(const std::string& id, const EffectsConfig* config) {
    if (id.empty() || !config) return nullptr;
    const std::optional<EffectData> copy = config->GetCopy(id);
    return copy ? Implementation(&*copy) : nullptr;
}

EffectPtr EffectStatics::Implementation(const EffectData* data) {
    if (!data) return nullptr;
    switch (data->type) {
        case EffectData::EType::ATTRIBUTE_MODIFIER:
            return std::make_shared<EffectAttrbuteMF>(*data);
        case EffectData::EType::SPAWN_OBJECT:
            return std::make_shared<EffectSpawnObject>(*data);
        case EffectData::EType::ATTRIBUTE_MAX_VALUE_MODIFIER:
            return std::make_shared<EffectAttributeMaxValueMF>(*data);
        // Placeholder types and unknown values give null, which EffectsController::Enqueue drops
        // without queueing.
        default:
            return nullptr;
    }
}

}  // namespace WickerTools
