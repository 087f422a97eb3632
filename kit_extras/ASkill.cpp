/*
 * Looks up authored skills and runs them. SkillsConfig::OnEnable builds the index that GetData
 * searches; GetSkillImplementation copies the found record into a new ASkill, whose Use starts the
 * cooldown and hands the effect ids to the controllers.
 */
#include "kit_extras/ASkill.h"

#include "kit_extras/Configs.h"
#include "kit_extras/EffectsController.h"
#include "platform/core/Log.h"

namespace WickerTools {

void SkillsConfig::OnEnable() {
    dataTable = std::make_unique<std::map<std::string, SkillData>>();
    for (const SkillData& s : data)
        if (!dataTable->emplace(s.id, s).second) Engine::Log::Error("Duplicates consumable info in config! " + s.id);
}

// Finds nothing before OnEnable has run. The returned pointer leads into the table and dies when
// OnEnable builds a new one.
const SkillData* SkillsConfig::GetData(const std::string& id) const {
    if (id.empty() || !dataTable) return nullptr;
    auto it = dataTable->find(id);
    return it == dataTable->end() ? nullptr : &it->second;
}

// Does not look at RemainedCooldown: a call during the cooldown starts the effects again and sets
// the cooldown back to full.
void ASkill::Use(Engine::GameObject* instigator, EffectsController* allyController,
                 EffectsController* enemyController) {
    RemainedCooldown = data.cooldown;
    if (allyController && data.allyEffects)
        for (const std::string& id : *data.allyEffects) allyController->ActivateEffect(instigator, id);
    if (enemyController && data.enemyEffects)
        for (const std::string& id : *data.enemyEffects) enemyController->ActivateEffect(instigator, id);
}

std::unique_ptr<ASkill> SkillStatics::GetSkillImplementation(const std::string& id, const SkillsConfig* config) {
    if (id.empty() || !AManager<Configs>::Exist()) return nullptr;
    const SkillData* found = config ? config->GetData(id) : nullptr;
    return std::make_unique<ASkill>(found ? *found : SkillData{});
}

}  // namespace WickerTools
