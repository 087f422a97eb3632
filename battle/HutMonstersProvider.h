#pragma once

#include "battle/MonsterData.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameDataBase;
}

// Reads a hut's monsters for the current level from the "Levels" and "Enemys"
// tables (published as `instance` when created). Rows fill down: an empty
// `LevelId` or `SlotId` continues the previous row's level or slot.
class HutMonstersProvider : public Engine::Component {
public:
    static inline HutMonstersProvider* instance = nullptr;

    // The tables; the resource folder's when not set.
    Engine::GameDataBase* dataBase = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The hut's monsters of the current level (saved level + 1) in spawn order.
    std::vector<MonsterData> Get(const std::string& hutName) const;
    // Monsters of the hut alive at once: the last `SlotAttack` of a row naming
    // the slot; at least 1.
    int GetMax(const std::string& hutName) const;

    // A table item id turned into an item string ("Sword_Rare" -> "Sword2|2").
    static std::string ChangeName(std::string_view name);

    // The level number the rows are matched against; saved level + 1.
    static int CurrentLevelNumber();

private:
    Engine::GameDataBase& Tables() const;
};
