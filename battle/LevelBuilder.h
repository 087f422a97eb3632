#pragma once

#include "battle/LevelBuilderData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class DragCamera;
class GameDataBase;
class GameObject;
class NavMeshSurface;
class Tilemap;
class Transform;
}  // namespace Engine

class NavigationProvider;

// The level scene's one layout component (published as `instance`): turns
// the level's layout table into road, ground and prop tiles, hut objects,
// road gates and the boss's place, registers the huts with the navigation
// registry and bakes the mesh. `boss`, `level` and `levelCode` are set before
// Build and say which level is played. A table that breaks the layout's
// requirements fails the build with one error line and leaves it empty.
class LevelBuilder : public Engine::Component {
public:
    // Layout tables are named this prefix (seven U+FFFD characters) and then
    // "Boss" on a boss level or the level code otherwise.
    static constexpr std::string_view kLayoutTablePrefix =
        "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    static constexpr float kCell = 0.75f;
    static constexpr int kColumns = 9;
    // More roads than this in one table is authored nonsense, not a level.
    static constexpr int kMaxRoads = 64;

    // What the castle side does for the build: hide or show the castle for the
    // bake, and the tax point of a mine view among a hut's children.
    struct Hooks {
        std::function<void(bool shown)> showCastle;
        std::function<Engine::GameObject*(Engine::GameObject& hut)> minePoint;
    };

    static inline Engine::Ref<LevelBuilder> instance;

    std::optional<LevelBuilderData> _builderData;
    bool boss = false;
    int level = 1;
    std::string levelCode;
    std::array<std::string, 2> groundTile;
    std::string woodTile;
    std::array<std::string, 4> roadTile;
    Engine::Ref<Engine::Tilemap> highlightMap;
    std::string roadPref;  // template of one road's tile map
    Engine::Ref<Engine::GameObject> roadParent;
    Engine::Ref<Engine::GameObject> bossTransform;
    Engine::Ref<Engine::GameObject> hutTransform;
    Engine::Ref<Engine::GameObject> _borders;
    Engine::Ref<NavigationProvider> navigation;
    Engine::Ref<Engine::NavMeshSurface> surface;
    Engine::Ref<Engine::DragCamera> dragCamera;
    // The tables; the resource folder's when not set.
    Engine::GameDataBase* dataBase = nullptr;
    Hooks hooks;

    void Awake() override;
    void OnDestroy() override;

    // The scene's level is a boss level (false without a level builder).
    static bool IsBossLevel() {
        const LevelBuilder* b = instance.Get();
        return b && b->boss;
    }
    static std::string LayoutTableName(bool boss, std::string_view levelCode);
    // Lays out the level's table; false when the build failed.
    bool Build();
    bool BuildNew(const std::string& levelName);
    void Clear();
    // Repaints the castle camp's ground: the road into the camp and the footprint tile elsewhere.
    void Ground(Engine::Tilemap& ground) const;
    void RebuildNavMesh();
    // Registers the huts' slots with the navigation and the tax workers'
    // stops of the mines standing among them; again whenever a mine is rebuilt.
    void RegisterHuts();
    std::string GetHutName(const std::string& slot) const;

    // The roads of the last build, road 1 first.
    const std::vector<Engine::Ref<Engine::GameObject>>& Roads() const { return roads_; }
    bool Failed() const { return failed_; }

private:
    struct Grid;
    bool Fail(const std::string& why);
    Engine::GameDataBase& Tables() const;
    Engine::GameObject* Road(int number) const;
    bool BuildHut(const Grid& grid, int i, int j, int roadCount);
    void AddFence(Engine::GameObject& road, const std::string& sprite, Engine::Vector2 size, float x, float y) const;

    std::vector<Engine::Ref<Engine::GameObject>> roads_;
    bool failed_ = false;
};
