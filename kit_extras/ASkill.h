#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace WickerTools {

class EffectsController;

// An authored skill: its cooldown and the effects it starts on allies and on
// enemies. Missing effect lists stay missing in copies.
struct SkillData {
    std::string id;
    std::int32_t unlockLevel = 0;
    float cooldown = 0;
    std::optional<std::vector<std::string>> allyEffects;
    std::optional<std::vector<std::string>> enemyEffects;
};

// Authored skills, indexed by id when enabled; a repeated id is logged and the first kept.
class SkillsConfig {
public:
    std::vector<SkillData> data;

    void OnEnable();
    const SkillData* GetData(const std::string& id) const;

private:
    std::unique_ptr<std::map<std::string, SkillData>> dataTable;
};

// A skill in use: Use starts its effects and its cooldown; the owner calls
// Update and checks RemainedCooldown before using it again.
class ASkill {
public:
    explicit ASkill(SkillData a_data) : data(std::move(a_data)) {}

    float RemainedCooldown = 0;
    SkillData data;

    // RemainedCooldown / cooldown, from 1 down to 0; 0 for a skill without cooldown.
    float CooldownRemainedPercent() const { return data.cooldown == 0 ? 0.f : RemainedCooldown / data.cooldown; }
    const std::string& ID() const { return data.id; }

    void Use(Engine::GameObject* instigator, EffectsController* allyController, EffectsController* enemyController);
    void Update(float deltaTime) {
        if (RemainedCooldown > 0) RemainedCooldown -= deltaTime;
    }
};

class SkillStatics {
public:
    // None for an empty id or while no Configs manager exists; an unknown id
    // gives a skill with an empty record (and so no effects).
    static std::unique_ptr<ASkill> GetSkillImplementation(const std::string& id, const SkillsConfig* config);
};

}  // namespace WickerTools
