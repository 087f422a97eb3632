/*
 * Builds a lookup table from the authored list and answers from it. The table holds copies, so
 * edits to the list show only after the next OnEnable, which also invalidates pointers that Get
 * returned earlier.
 */
#include "kit_extras/EffectData.h"

#include "platform/core/Log.h"

namespace WickerTools {

void EffectsConfig::OnEnable() {
    dataTable = std::make_unique<std::map<std::string, EffectData>>();
    for (const EffectData& e : allEffects)
        if (!dataTable->emplace(e.id, e).second) Engine::Log::Error("Duplicated effect id in config! " + e.id);
}

const EffectData* EffectsConfig::Get(const std::string& id) const {
    if (!dataTable) return nullptr;
    auto it = dataTable->find(id);
    return it == dataTable->end() ? nullptr : &it->second;
}

std::optional<EffectData> EffectsConfig::GetCopy(const std::string& id) const {
    const EffectData* found = Get(id);
    if (!found) return std::nullopt;
    return *found;
}

}  // namespace WickerTools
