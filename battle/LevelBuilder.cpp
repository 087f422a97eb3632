/*
 * Builds a level's map from a table of text cells: ground, roads, huts, fences, borders and the
 * boss's place. Build copies the tile names out of the art set and hands the table name to
 * BuildNew, which clears the old level, reads the grid, creates the roads, lays the rows with
 * their huts, registers the huts, bakes the navigation mesh and hides the later roads. The steps
 * share the road list and the scene references. An error goes through Fail, which empties the
 * level again, so no half-built map stays behind.
 */
#include "battle/LevelBuilder.h"

#include "battle/BackgroundBoss.h"
#include "battle/DefendersSpawner.h"
#include "battle/HutStyle.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/DragCamera.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <memory>

namespace {

// A child index counted from 0, so the boss object needs at least five children for this slot to
// exist; hence the `childCount() >` tests before its use.
constexpr int kBossArtSlot = 4;
// Gates: a bar across a road that runs sideways or up.
constexpr Engine::Vector2 kGateAcross{0.2f, LevelBuilder::kCell};
constexpr Engine::Vector2 kGateAlong{LevelBuilder::kCell, 0.2f};

// The cell as a whole number, or nothing.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole cell must be used up: "12" gives 12, while "h2", "2|3", "+2" and " 2" give
    // nothing. A minus sign is accepted.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsHutCell(std::string_view text) { return text.find('h') != std::string_view::npos; }

void DestroyChildren(Engine::GameObject* parent) {
    if (!parent) return;
    // Runs from the last child down, so that removing one does not shift the indices still to be
    // visited.
    Engine::Transform& t = parent->transform();
    for (int c = t.childCount() - 1; c >= 0; --c)
        if (Engine::Transform* child = t.GetChild(c)) Engine::Object::DestroyImmediate(&child->gameObject());
}

// Slots for a hut template that brings none: a melee ring around the hut's
// monsters (a row in front, a row behind, the places of a row a label's width
// apart, so a full team of six melee heroes stands apart and each can strike)
// and a ranged ring further out. Heroes take
// the places in list order and the first fighter of a team always fights the
// oldest live monster, wherever it stands: so the two middle places come first
// and each is within a hero's reach of every monster of a wave.
PositionProvider* EnsurePositionProvider(Engine::GameObject& hut) {
    // A template with its own provider is left exactly as it is, including its slots.
    if (auto* existing = hut.GetComponent<PositionProvider>()) return existing;
    auto* provider = hut.AddComponent<PositionProvider>();
    // Makes a holder under the hut with one child object per place. The places are offsets from
    // the hut, and their order in the list becomes the slot order.
    auto ring = [&](const char* name, std::initializer_list<Engine::Vector3> places) {
        Engine::GameObject* holderObject = Engine::GameObject::Create(name, &hut.transform());
        auto* holder = holderObject->AddComponent<PositionHolder>();
        for (const Engine::Vector3& at : places) {
            Engine::GameObject* slot = Engine::GameObject::Create("Slot", &holderObject->transform());
            slot->transform().SetLocalPosition(at);
            holder->_slots.emplace_back(slot);
        }
        // Called only once all slots are in the list, so the holder's enable step sees the full
        // ring.
        holder->OnEnable();
        return holder;
    };
    provider->_melePositionHolder = ring(
        "MeleeSlots",
        {{0, -0.85f, 0}, {0, -1.55f, 0}, {-0.65f, -0.75f, 0}, {0.65f, -0.75f, 0}, {-0.7f, -1.6f, 0}, {0.7f, -1.6f, 0}});
    provider->_rangePositionHolder = ring("RangeSlots", {{-0.9f, -2.4f, 0}, {0, -2.55f, 0}, {0.9f, -2.4f, 0}});
    provider->_spawner = hut.GetComponent<Spawner>();
    return provider;
}

}  // namespace

// The layout table turned upside down, so that row numbers grow upward like the map's y. At does
// no range check, while Number and RoadAt accept any index and treat a place outside the grid as
// an empty cell, which lets callers look at neighbours without testing for the edge.
struct LevelBuilder::Grid {
    int rows = 0;
    int columns = 0;
    std::vector<std::vector<std::string>> cells;  // [grid row][column], row 0 the bottom

    const std::string& At(int i, int j) const {
        return cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    std::optional<int> Number(int i, int j) const {
        if (i < 0 || i >= rows || j < 0 || j >= kColumns) return std::nullopt;
        return WholeNumber(At(i, j));
    }
    // Road number of a road cell, 0 for any other cell.
    int RoadAt(int i, int j) const {
        // A cell of 0 is a number but not a road. It gets no road tile, yet it still counts as a
        // neighbour where the code only asks whether Number has a value.
        const std::optional<int> n = Number(i, j);
        return n && *n >= 1 ? *n : 0;
    }
};

void LevelBuilder::Awake() { instance = this; }

void LevelBuilder::OnDestroy() {
    // Leaves the reference alone if another builder has taken it over in the meantime.
    if (instance.Get() == this) instance = nullptr;
}

// A boss level ignores the code: its table is the prefix followed by "Boss".
std::string LevelBuilder::LayoutTableName(bool isBoss, std::string_view code) {
    return std::string(kLayoutTablePrefix) + (isBoss ? std::string("Boss") : std::string(code));
}

Engine::GameDataBase& LevelBuilder::Tables() const {
    static std::unique_ptr<Engine::GameDataBase> resources = Engine::GameDataBase::FromResources();
    return dataBase ? *dataBase : *resources;
}

// Returns false so that a caller can write `return Fail(...)`. The caller must stop there, because
// Clear has emptied the road list and Road gives null from then on.
bool LevelBuilder::Fail(const std::string& why) {
    Engine::Log::Error("Level layout failed: " + why);
    Clear();
    failed_ = true;
    return false;
}

// Road numbers start at 1 and the list at 0, so road 3 is entry 2. A number outside the list gives
// null, and callers that dereference the result rely on having checked it against the road count.
Engine::GameObject* LevelBuilder::Road(int number) const {
    if (number < 1 || number > static_cast<int>(roads_.size())) return nullptr;
    return roads_[static_cast<std::size_t>(number - 1)].Get();
}

bool LevelBuilder::Build() {
    failed_ = false;
    if (!_builderData) return Fail("no art set for level " + std::to_string(level));
    const LevelBuilderData& data = *_builderData;
    groundTile = {data._groundTile._light, data._groundTile._dark};
    woodTile = data._woodTile;
    // The order matters, since BuildNew and Ground pick by index: 0 horizontal, 1 vertical, 2
    // intersection, 3 dead end.
    roadTile = {data._roadTile._horizontal, data._roadTile._vertical, data._roadTile._intersectionLeft,
                data._roadTile._deadlockLeft};
    const std::string levelName = LayoutTableName(boss, levelCode);
    Engine::Log::Info("BuildNew");
    return BuildNew(levelName);
}

// Takes down what an earlier build put into the scene and copes with missing references, as Fail
// may call it before they are checked. The fences need no step of their own because they are
// children of the roads.
void LevelBuilder::Clear() {
    if (Engine::Tilemap* map = highlightMap.Get()) map->ClearAllTiles();
    DestroyChildren(roadParent.Get());
    DestroyChildren(hutTransform.Get());
    if (Engine::GameObject* borders = _borders.Get()) Engine::Object::DestroyImmediate(borders);
    _borders = nullptr;
    if (Engine::GameObject* bossObject = bossTransform.Get();
        bossObject && bossObject->transform().childCount() > kBossArtSlot) {
        Engine::Transform* slot = bossObject->transform().GetChild(kBossArtSlot);
        if (slot && slot->childCount() > 0) Engine::Object::DestroyImmediate(&slot->GetChild(0)->gameObject());
    }
    // The huts object also carries a tile map with the props and the wooden sides, which
    // destroying its children does not touch.
    if (Engine::GameObject* huts = hutTransform.Get())
        if (auto* map = huts->GetComponent<Engine::Tilemap>()) map->ClearAllTiles();
    roads_.clear();
}

bool LevelBuilder::BuildNew(const std::string& levelName) {
    failed_ = false;
    Clear();
    Engine::Tilemap* highlight = highlightMap.Get();
    Engine::GameObject* roadsObject = roadParent.Get();
    Engine::GameObject* hutsObject = hutTransform.Get();
    Engine::GameObject* bossObject = bossTransform.Get();
    if (!highlight || !roadsObject || !hutsObject || !bossObject) return Fail("the scene lacks its level frame");
    Engine::GameDataBase& tables = Tables();
    if (!tables.Has(levelName)) return Fail("no table " + Engine::GameDataBase::FileNameFor(levelName));
    const Engine::GameDataTable& table = tables.Table(levelName);
    // Checked up front because the loops below read kColumns cells from every row.
    for (int c = 1; c <= kColumns; ++c)
        if (!table.HasField("c" + std::to_string(c)))
            return Fail(table.Source() + " has no column c" + std::to_string(c));

    Grid grid;
    grid.rows = table.RowCount();
    grid.columns = table.FieldCount() - 1;
    grid.cells.assign(static_cast<std::size_t>(grid.rows),
                      std::vector<std::string>(static_cast<std::size_t>(grid.columns)));
    Engine::Log::Info("CountEntities " + std::to_string(grid.rows));
    for (int r = 0; r < grid.rows; ++r) {
        // The table's first row is the top of the map: with 10 rows, table row 0 becomes grid row
        // 9 and table row 9 becomes grid row 0.
        const int i = grid.rows - 1 - r;
        std::string joined;
        for (int c = 0; c < grid.columns; ++c) {
            std::string& cell = grid.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
            cell = table.GetOptionalString(r, "c" + std::to_string(c + 1));
            joined += cell;
        }
        Engine::Log::Info("rowIndex " + std::to_string(i));
        Engine::Log::Info(joined);
    }

    // The highest number decides the count, not how many different numbers occur. Cells 1, 2 and 4
    // make four roads, and road 3 stays without tiles.
    int roadCount = 0;
    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < kColumns; ++j)
            if (std::optional<int> n = grid.Number(i, j)) roadCount = std::max(roadCount, *n);
    Engine::Log::Info("max " + std::to_string(roadCount));
    if (roadCount < 1) return Fail(table.Source() + " has no road");
    if (roadCount > kMaxRoads) return Fail(table.Source() + " names road " + std::to_string(roadCount));

    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (!runtime.HasTemplate(roadPref)) return Fail("no road template " + roadPref);
    // All roads exist before any row is laid, because a hut may refer to a road whose cells come
    // later.
    for (int n = 1; n <= roadCount; ++n) {
        Engine::GameObject* road = runtime.Instantiate(roadPref, &roadsObject->transform());
        if (!road || !road->GetComponent<Engine::Tilemap>())
            return Fail("road template " + roadPref + " has no tile map");
        road->SetName("road" + std::to_string(n));
        roads_.emplace_back(road);
        Engine::Log::Info("road");
    }
    // Grid row 0 lies at tile y -1, so this adds one piece of road 1 just below the grid, at the x
    // of column j = 4.
    Road(1)->GetComponent<Engine::Tilemap>()->SetTile({0, -2, 0}, roadTile[0]);

    const LevelBuilderData& data = *_builderData;
    auto* hutMap = hutsObject->GetComponent<Engine::Tilemap>();
    if (!data._bordersPrefab.empty() && runtime.HasTemplate(data._bordersPrefab)) {
        const Engine::Vector3 at = bossObject->transform().position();
        _borders = runtime.Instantiate(data._bordersPrefab, {at.x, at.y + data._anchorBordersY, 0});
    } else if (!woodTile.empty() && hutMap) {
        // The sides stop at rows - 2, which is the tile y of the top grid row.
        for (int y = -16; y <= grid.rows - 2; ++y) {
            hutMap->SetTile({-6, y, 0}, woodTile);
            hutMap->SetTile({7, y, 0}, woodTile);
        }
    }

    auto ground = [&](int x, int y) {
        // Compared with 0 and not with 1, because the remainder is -1 for a negative odd sum: x -5
        // and y -2 give -7, which is odd and takes the first tile.
        highlight->SetTile({x, y, 0}, (x + y) % 2 != 0 ? groundTile[0] : groundTile[1]);
    };
    // Extends the ground below the grid, down to y -17.
    for (int y = -1; y >= -17; --y)
        for (int x = -5; x <= 5; ++x) ground(x, y);
    for (int i = 0; i < grid.rows; ++i) {
        for (int x = -5; x <= 5; ++x) ground(x, i - 1);
        for (int j = 0; j < kColumns; ++j) {
            const std::string& cell = grid.At(i, j);
            if (const int road = grid.RoadAt(i, j)) {
                // The tile depends only on the cells above and to the left. Both give the
                // intersection, above alone the vertical, left alone the horizontal and neither
                // the dead end. The top row counts as having a road above it, so it runs on
                // upward.
                const bool up = i == grid.rows - 1 || grid.Number(i + 1, j).has_value();
                const bool left = j > 0 && grid.Number(i, j - 1).has_value();
                const std::string& tile = up ? (left ? roadTile[2] : roadTile[1]) : (left ? roadTile[0] : roadTile[3]);
                Road(road)->GetComponent<Engine::Tilemap>()->SetTile({j - 4, i - 1, 0}, tile);
            }
            if (!cell.empty() && hutMap)
                if (const std::string& prop = data.GetProps(cell); !prop.empty())
                    hutMap->SetTile({j - 4, i - 1, 0}, prop);
        }
        // Huts wait until their row's tiles are down. BuildHut has already called Fail when it
        // returns false, so there is nothing more to undo here.
        for (int j = 0; j < kColumns; ++j)
            if (IsHutCell(grid.At(i, j)) && !BuildHut(grid, i, j, roadCount)) return false;
    }

    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < kColumns; ++j) {
            const int road = grid.RoadAt(i, j);
            if (!road) continue;
            const float fi = static_cast<float>(i);
            const float fj = static_cast<float>(j);
            Engine::GameObject& map = *Road(road);
            // A fence goes where the next road begins, at most one per cell, checked left, right,
            // then up. For j = 4 its x is -0.5, 1.5 or 0.5 cells: one cell to either side for a
            // sideways neighbour, and the cell's own x for one above. As a child of the
            // lower-numbered road it shows and hides with that road. A neighbour outside the grid
            // is empty and never equals road + 1.
            if (j > 0 && grid.Number(i, j - 1) == road + 1)
                AddFence(map, data._roadFencing._right, kGateAcross, (fj - 4.5f) * kCell, (fi - 0.5f) * kCell);
            else if (j <= 7 && grid.Number(i, j + 1) == road + 1)
                AddFence(map, data._roadFencing._left, kGateAcross, (fj - 2.5f) * kCell, (fi - 0.5f) * kCell);
            else if (i + 1 < grid.rows && grid.Number(i + 1, j) == road + 1)
                AddFence(map, data._roadFencing._up, kGateAlong, (fj - 3.5f) * kCell, (fi + 0.5f) * kCell);
        }

    RegisterHuts();
    // The boss stands above the top row before the bake, so walkable ground
    // that moves with it is baked in its place.
    Engine::Vector3 local = bossObject->transform().localPosition();
    local.y = static_cast<float>(grid.rows) * kCell + 0.5f;
    bossObject->transform().SetLocalPosition(local);
    // Uses the boss's world position, so it has to follow the move above.
    if (Engine::DragCamera* drag = dragCamera.Get())
        drag->SetUpperLimit({drag->upperLimit.x, bossObject->transform().position().y + 5.f});
    RebuildNavMesh();

    // The boss is tied to the last road, the one with the highest number.
    if (auto* bossHut = bossObject->GetComponent<DefendersSpawner>()) bossHut->pathAllowShow = Road(roadCount);
    if (bossObject->transform().childCount() > kBossArtSlot) {
        Engine::GameObject& slot = bossObject->transform().GetChild(kBossArtSlot)->gameObject();
        // A backdrop template takes precedence; the plain boss picture is used only when the art
        // set names no template or the runtime does not know it.
        if (!data._backgroundBossPrefab.empty() && runtime.HasTemplate(data._backgroundBossPrefab)) {
            Engine::GameObject* backdrop = runtime.Instantiate(data._backgroundBossPrefab, &slot.transform());
            if (auto* background = backdrop ? backdrop->GetComponentInChildren<BackgroundBoss>(true) : nullptr)
                background->Init();
        } else if (!data._artBoss.empty()) {
            auto* sprite = slot.GetComponent<Engine::SpriteRenderer>();
            if (!sprite) sprite = slot.AddComponent<Engine::SpriteRenderer>();
            sprite->sprite = data._artBoss;
        }
    }
    // Done after the bake, which therefore runs with every road still active. Road 1 stays visible
    // from the start.
    for (int n = 2; n <= roadCount; ++n) Road(n)->SetActive(false);
    return true;
}

// Reads a hut cell, creates its template and links it to the roads. "h2" is slot 2, which opens
// the road after the one it stands on; "h2|4" is slot 2, which opens road 4. Returns false after
// Fail when the icon, the template or its spawner is missing.
bool LevelBuilder::BuildHut(const Grid& grid, int i, int j, int roadCount) {
    const std::string& cell = grid.At(i, j);
    const std::size_t bar = cell.find('|');
    std::string slot;
    std::optional<int> opens;  // the road an emptied hut opens, by the cell's own number
    if (bar != std::string::npos) {
        slot = cell.substr(1, bar - 1);
        // A number below 1 is raised to 1. If the text after the bar is not a number, no road is
        // set to open, and the default of the next road does not apply either.
        if (std::optional<int> n = WholeNumber(std::string_view(cell).substr(bar + 1))) opens = std::max(*n, 1);
    } else {
        slot = cell;
        std::erase(slot, 'h');
    }
    const std::string icon = GetHutName(slot);
    Engine::Log::Info(cell);
    Engine::Log::Info(icon);
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const std::string templateName = "Huts/" + icon;
    if (icon.empty()) return Fail("hut " + cell + " has no icon row in Levels for level " + std::to_string(level));
    if (!runtime.HasTemplate(templateName)) return Fail("no hut template " + templateName);
    Engine::GameObject* hut = runtime.Instantiate(templateName, &hutTransform.Get()->transform());
    auto* spawner = hut ? hut->GetComponent<DefendersSpawner>() : nullptr;
    if (!spawner) return Fail("hut template " + templateName + " has no hut");
    spawner->spawnerName = slot;
    // The hut belongs to the road in the cell directly below it. Without a number there, neither
    // road reference is set.
    if (std::optional<int> below = grid.Number(i - 1, j); i > 0 && below) {
        spawner->pathObject = Road(*below);
        if (bar == std::string::npos) {
            // On road 2 of 4 the hut opens road 3. On the last road there is no next one, so
            // nothing is assigned.
            if (*below < roadCount) spawner->pathOpenObject = Road(*below + 1);
        } else if (opens) {
            spawner->pathOpenObject = Road(*opens);
        }
    }
    // Marks a block of two by two cells from the hut's cell to the right and up. These tiles use z
    // 1, so the ground laid at z 0 for the next row does not replace them.
    if (!_builderData->_enemyBuildingTile.empty())
        for (Engine::Vector3Int c :
             {Engine::Vector3Int{j - 4, i, 1}, {j - 3, i, 1}, {j - 4, i - 1, 1}, {j - 3, i - 1, 1}})
            highlightMap.Get()->SetTile(c, _builderData->_enemyBuildingTile);
    hut->SetName(cell);
    // This is a world position, unlike the local ones of the fences. Cell i = 5, j = 4 puts the
    // hut at x 0 and y 1.77 cells.
    hut->transform().SetPosition({static_cast<float>(j - 4) * kCell, (static_cast<float>(i) - 3.23f) * kCell, 0});
    EnsurePositionProvider(*hut);
    if (auto* style = hut->GetComponent<HutStyle>()) style->Set(*_builderData);
    return true;
}

void LevelBuilder::AddFence(Engine::GameObject& road, const std::string& sprite, Engine::Vector2 size, float x,
                            float y) const {
    // An art set without a sprite for this direction gets no fence object at all.
    if (sprite.empty()) return;
    Engine::GameObject* fence = Engine::GameObject::Create("Fence", &road.transform());
    fence->transform().SetLocalPosition({x, y, 0});
    auto* renderer = fence->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->SetSortingLayerName("Props");
}

void LevelBuilder::RegisterHuts() {
    // A navigation provider set on the builder wins over the published one. With neither, the huts
    // stay unregistered and the build still succeeds.
    NavigationProvider* nav = navigation.Get() ? navigation.Get() : NavigationProvider::instance.Get();
    if (!nav) return;
    nav->_positionProviders.clear();
    // Drops waypoints whose objects are gone. Counting down keeps the remaining indices valid
    // after an erase, and the test before the decrement makes an empty list end at once.
    for (auto it = nav->_waypoints.size(); it-- > 0;)
        if (!nav->_waypoints[it].Get())
            nav->_waypoints.erase(nav->_waypoints.begin() + static_cast<std::ptrdiff_t>(it));
    std::vector<Engine::GameObject*> objects;
    const Engine::Transform& huts = hutTransform.Get()->transform();
    for (int c = 0; c < huts.childCount(); ++c) objects.push_back(&huts.GetChild(c)->gameObject());
    // The boss is no child of the huts object, so it is added by hand and comes last.
    objects.push_back(bossTransform.Get());
    PositionHolder* taxSlots = nullptr;
    if (PositionProvider* tax = nav->TaxPositionProvider.Get()) taxSlots = tax->_melePositionHolder.Get();
    // The tax slots are filled anew from the mine points of the current huts. Objects for which
    // the hook is unset or returns null add none.
    if (taxSlots) taxSlots->_slots.clear();
    for (Engine::GameObject* object : objects) {
        if (auto* provider = object->GetComponent<PositionProvider>()) nav->_positionProviders.emplace_back(provider);
        if (Engine::GameObject* point = hooks.minePoint ? hooks.minePoint(*object) : nullptr; point && taxSlots)
            taxSlots->_slots.emplace_back(point);
    }
    // Switching the holder off and on makes it start again with the new slots. One that was
    // disabled stays disabled.
    if (taxSlots && taxSlots->enabled()) {
        taxSlots->SetEnabled(false);
        taxSlots->SetEnabled(true);
    }
}

void LevelBuilder::RebuildNavMesh() {
    Engine::NavMeshSurface* navSurface = surface.Get();
    if (!navSurface) return;
    // The bake runs between the two calls so that the castle is hidden while the surface is built.
    // Without a surface neither call is made.
    if (hooks.showCastle) hooks.showCastle(false);
    navSurface->BuildNavMesh();
    if (hooks.showCastle) hooks.showCastle(true);
}

std::string LevelBuilder::GetHutName(const std::string& slot) const {
    const Engine::GameDataTable& levels = Tables().Table("Levels");
    bool match = false;
    for (int r = 0; r < levels.RowCount(); ++r) {
        const int levelId = levels.TryGetInt(r, "LevelId").value_or(0);
        // A LevelId that is blank or not a number continues the level above. SlotId is not filled
        // down: only a row that names the slot counts, and the first such row wins.
        if (levelId != 0) match = levelId == level;
        if (match && levels.GetString(r, "SlotId") == slot) return levels.GetString(r, "SlotBuldingIcon");
    }
    return {};
}

// Repaints the tiles another map already has and adds no new cells. It takes the vertical road
// tile from `roadTile`, so Build must have filled that first.
void LevelBuilder::Ground(Engine::Tilemap& ground) const {
    if (!_builderData || _builderData->_enemyBuildingTile.empty()) return;
    // The cells are collected before any is changed, so the map is not modified while it is being
    // walked.
    std::vector<Engine::Vector3Int> cells;
    ground.ForEachTile([&](Engine::Vector3Int cell, const std::string&) { cells.push_back(cell); });
    for (Engine::Vector3Int cell : cells)
        ground.SetTile(cell, cell == Engine::Vector3Int{0, -2, 0} ? roadTile[1] : _builderData->_enemyBuildingTile);
}
