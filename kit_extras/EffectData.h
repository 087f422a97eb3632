#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

// An authored effect: what it does (type), for how long (0 or less: instant)
// and its payload (modifier texts or template addresses, by type).
struct EffectData {
    enum class EType : std::int32_t {
        ATTRIBUTE_MODIFIER = 0,
        SPAWN_OBJECT = 1,
        ATTRIBUTE_MAX_VALUE_MODIFIER = 2,
        PLACEHODLER_2 = 3,
        PLACEHOLDER_3 = 4,
        PLACEHOLDER_4 = 5,
    };

    std::string id;
    EType type = EType::ATTRIBUTE_MODIFIER;
    float duration = 0;
    std::vector<std::string> payload;
};

// Authored effects, indexed by id when enabled. A repeated id is logged and
// the first record kept.
class EffectsConfig {
public:
    std::vector<EffectData> allEffects;

    void OnEnable();
    // None before the table is built or for an unknown id.
    const EffectData* Get(const std::string& id) const;
    std::optional<EffectData> GetCopy(const std::string& id) const;

private:
    std::unique_ptr<std::map<std::string, EffectData>> dataTable;
};

}  // namespace WickerTools
