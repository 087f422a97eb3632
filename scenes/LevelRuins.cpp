/*
 * Turns chosen huts of a level into ruins that can be rebuilt, as listed in the "LevelRuins"
 * table. Each row for the level names a hut and a building; the matching hut gets a RebuildView,
 * an inactive tap area and, for a mine, an inactive mine view. The huts must already exist under
 * the given object.
 */
#include "scenes/LevelRuins.h"

#include "battle/DefendersSpawner.h"
#include "battle/TapArea.h"
#include "battle/UnitInfo.h"
#include "castle/ProducerViews.h"
#include "castle/RebuildView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"

#include <string>

namespace {

constexpr Engine::Vector2 kRuinTapSize{1.1f, 1.1f};

}  // namespace

void AddLevelRuins(int levelNumber, Engine::GameDataBase& tables, Engine::GameObject& huts) {
    // The table is optional, and a game without it simply has no ruins.
    if (!tables.Has("LevelRuins")) return;
    const Engine::GameDataTable& ruins = tables.Table("LevelRuins");
    for (int r = 0; r < ruins.RowCount(); ++r) {
        if (ruins.TryGetInt(r, "Level") != levelNumber) continue;
        const std::string hutName = ruins.GetString(r, "Hut");
        const std::string building = ruins.GetString(r, "Building");
        DefendersSpawner* hut = nullptr;
        // Inactive huts are searched too. The loop does not stop at a match, so of several huts
        // with the same name the last is taken.
        for (DefendersSpawner* s : huts.GetComponentsInChildren<DefendersSpawner>(true))
            if (s->spawnerName == hutName) hut = s;
        if (!hut) {
            // A row that names an unknown hut is logged and skipped, and the rows after it are
            // still handled.
            Engine::Log::Warning("LevelRuins: level " + std::to_string(levelNumber) + " has no hut " + hutName);
            continue;
        }
        Engine::GameObject& owner = hut->gameObject();
        auto* ruin = owner.AddComponent<RebuildView>();
        ruin->_buildingId = building;
        ruin->_rebuildedSprite = "buildings/" + building;
        TapArea* tap = TapArea::Add(owner, "Ruin", kRuinTapSize);
        tap->gameObject().AddComponent<UnitInfo>()->unitName = building;
        // The tap area starts switched off, and the view holds a pointer to it.
        tap->gameObject().SetActive(false);
        ruin->_collider = &tap->gameObject();
        // A mine shows its store and takes tax workers once rebuilt.
        if (building == "Copper" || building == "Silver" || building == "Gold") {
            // The mine is a child of the hut, filled first and then hidden, and the view keeps it
            // as its info object.
            Engine::GameObject* mine = Engine::GameObject::Create("Mine", &owner.transform());
            AddMineView(*mine, building);
            mine->SetActive(false);
            ruin->_unitInfo = mine;
        }
    }
}
