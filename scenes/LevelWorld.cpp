#include "scenes/LevelWorld.h"

#include "battle/BattleHooks.h"
#include "battle/CameraScaler.h"
#include "battle/DefendersSpawner.h"
#include "battle/DestroyHutView.h"
#include "battle/HutHooks.h"
#include "battle/HutMonstersProvider.h"
#include "battle/LevelBuilder.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "battle/Waypoint.h"
#include "castle/CastleView.h"
#include "castle/HealHome.h"
#include "castle/MineView.h"
#include "castle/ObstacleTemplates.h"
#include "castle/RebuildView.h"
#include "heroes/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshTilemapSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/DragCamera.h"
#include "platform/ui/EventSystem.h"
#include "scenes/LevelObjects.h"
#include "scenes/LevelRuins.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr const char* kRoadTemplate = "Level/Road";
constexpr const char* kBossTemplate = "Huts/Hut1";
// Grid cell (0, 0) of every level map; huts stand at the centre of their
// two-by-two footprint.
constexpr Engine::Vector3 kGridOrigin{-0.75f, -2.4225f, 0};
constexpr float kCenterX = -0.375f;
constexpr Engine::Vector3 kCastlePlace{kCenterX, -4.6f, 0};
constexpr Engine::Vector3 kGateOffset{0, 0.5f, 0};
constexpr float kCameraSize = 6.5f;
constexpr float kBossBelowTop = 2.8f;
constexpr int kHealHomes = 3;
// The heroes' waiting places, from the gathering waypoint, nearest first.
// They spread to the left and a row up and down, apart by more than a label's
// width, and keep out of reach of the assassin's slots to the right (their
// melee zone would end the assassin's wait to be hunted).
constexpr Engine::Vector3 kWaitingPlaces[] = {{0, 0, 0},     {-0.7f, 0, 0}, {-0.35f, 0.55f, 0},  {0.35f, 0.55f, 0},
                                              {-1.4f, 0, 0}, {-2.1f, 0, 0}, {-1.75f, -0.55f, 0}, {-2.45f, -0.55f, 0}};

Engine::GameDataBase& Tables() { return LevelTables(); }

struct LevelEntry {
    std::string code;
    bool boss = false;
    std::string artSet;
};

// The level's row of "LevelList"; nothing (logged) when it has none.
std::optional<LevelEntry> FindLevel(int levelNumber) {
    const Engine::GameDataTable& list = Tables().Table("LevelList");
    for (int r = 0; r < list.RowCount(); ++r)
        if (list.TryGetInt(r, "Level") == levelNumber)
            return LevelEntry{list.GetString(r, "LevelCode"), list.GetInt(r, "Boss") != 0, list.GetString(r, "ArtSet")};
    Engine::Log::Error("Level " + std::to_string(levelNumber) + " is not in LevelList");
    return std::nullopt;
}

Engine::Tilemap* GridMap(const char* name, Engine::Transform& parent, const char* layer) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* map = go->AddComponent<Engine::Tilemap>();
    map->cellSize = {LevelBuilder::kCell, LevelBuilder::kCell};
    map->SetSortingLayerName(layer);
    return map;
}

PositionHolder* Ring(Engine::GameObject& owner, const char* name, float y, int count) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &owner.transform());
    auto* holder = go->AddComponent<PositionHolder>();
    // Nearest the middle first: a team of one or two stands straight below the
    // boss slot, within striking range of what stands in it.
    for (int k = 0; k < count; ++k) {
        Engine::GameObject* slot = Engine::GameObject::Create("Slot", &go->transform());
        const float side = k % 2 == 0 ? -1.f : 1.f;
        const float step = count % 2 == 0 ? static_cast<float>(k / 2) + 0.5f : static_cast<float>((k + 1) / 2);
        slot->transform().SetLocalPosition({side * step * 0.5f, y, 0});
        holder->_slots.emplace_back(slot);
    }
    holder->OnEnable();
    return holder;
}

Engine::GameObject* AddBoss(Engine::Transform& level) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::GameObject* boss = runtime.HasTemplate(kBossTemplate) ? runtime.Instantiate(kBossTemplate, &level)
                                                                  : Engine::GameObject::Create("Boss", &level);
    boss->SetName("Boss");
    boss->transform().SetLocalPosition({-kGridOrigin.x + kCenterX, 0, 0});
    if (auto* hut = boss->GetComponent<DefendersSpawner>()) hut->spawnerName = "boss";
    if (auto* sprite = boss->GetComponent<Engine::SpriteRenderer>()) sprite->sprite.clear();
    // The boss slot's art stays when it is emptied; it has no ruin of its own.
    if (auto* view = boss->GetComponent<DestroyHutView>()) view->_spriteDestroyed.clear();
    while (boss->transform().childCount() < 4) Engine::GameObject::Create("Slot", &boss->transform());
    Engine::GameObject* art = Engine::GameObject::Create("BossArt", &boss->transform());
    art->transform().SetSiblingIndex(4);
    art->transform().SetLocalPosition({0, 0.6f, 0});
    auto* provider = boss->AddComponent<PositionProvider>();
    provider->_melePositionHolder = Ring(*boss, "MeleeSlots", -0.8f, 4);
    provider->_rangePositionHolder = Ring(*boss, "RangeSlots", -1.8f, 4);
    provider->_spawner = boss->GetComponent<Spawner>();
    // The ground between the top row and the boss is walkable, so the heroes
    // sent against it reach its melee ring and stand in striking range.
    Engine::GameObject* floor = Engine::GameObject::Create("Floor", &boss->transform());
    floor->AddComponent<Engine::NavMeshGridSource>()->grid =
        Engine::NavWalkableGrid::Filled({-4 * LevelBuilder::kCell, -1.75f}, 0.25f, 24, 5);
    return boss;
}

NavigationProvider* AddNavigation() {
    Engine::GameObject* go = Engine::GameObject::Create("Navigation");
    auto* nav = go->AddComponent<NavigationProvider>();
    Engine::GameObject* gather = Engine::GameObject::Create("Waypoint", &go->transform());
    gather->transform().SetPosition({kCenterX, -3.3f, 0});
    gather->AddComponent<Waypoint>();
    nav->_waypoints.emplace_back(gather);
    // Waiting places before the castle, so the heroes' labels stand apart.
    Engine::GameObject* placesObject = Engine::GameObject::Create("WaitingPlaces", &gather->transform());
    auto* places = placesObject->AddComponent<PositionHolder>();
    for (const Engine::Vector3& at : kWaitingPlaces) {
        Engine::GameObject* place = Engine::GameObject::Create("Place", &placesObject->transform());
        place->transform().SetLocalPosition(at);
        places->_slots.emplace_back(place);
    }
    places->OnEnable();
    nav->waitingPlaces = places;
    Engine::GameObject* home = Engine::GameObject::Create("Home", &go->transform());
    home->transform().SetPosition(kCastlePlace);
    nav->Home = home;
    // The tax workers walk the mines' points: both rings are the one holder.
    Engine::GameObject* taxObject = Engine::GameObject::Create("Tax", &go->transform());
    auto* tax = taxObject->AddComponent<PositionProvider>();
    auto* slots = taxObject->AddComponent<PositionHolder>();
    tax->_melePositionHolder = slots;
    tax->_rangePositionHolder = slots;
    nav->TaxPositionProvider = tax;
    return nav;
}

}  // namespace

void RegisterLevelWorldTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(kRoadTemplate, [](Engine::GameObject& root) {
        auto* map = root.AddComponent<Engine::Tilemap>();
        map->cellSize = {LevelBuilder::kCell, LevelBuilder::kCell};
        map->SetSortingLayerName("Road");
        root.AddComponent<Engine::NavMeshTilemapSource>();
    });
}

void AddLevelWorld(int levelNumber) {
    Engine::EventSystem::Ensure();
    Engine::GameObject::Create("HutMonstersProvider")->AddComponent<HutMonstersProvider>()->dataBase = &Tables();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({kCenterX, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = kCameraSize;
    // The scaler sizes the view to the screen's shape.
    auto* scaler = cameraObject->AddComponent<CameraScaler>();
    auto* drag = cameraObject->AddComponent<Engine::DragCamera>();
    drag->lowerLimit = {kCenterX, -1};
    drag->upperLimit = {kCenterX, 1};

    Engine::GameObject* level = Engine::GameObject::Create("Level");
    level->transform().SetPosition(kGridOrigin);
    Engine::Tilemap* highlight = GridMap("Highlight", level->transform(), "Ground");
    highlight->gameObject().AddComponent<Engine::NavMeshTilemapSource>();
    Engine::GameObject* roads = Engine::GameObject::Create("Roads", &level->transform());
    Engine::Tilemap* hutMap = GridMap("Huts", level->transform(), "Props");
    Engine::GameObject* boss = AddBoss(level->transform());
    NavigationProvider* nav = AddNavigation();
    // Hurt heroes walk home, the castle's place: the heal home takes them in there.
    HealHome::Create(kCastlePlace, kHealHomes);
    auto* surface = Engine::GameObject::Create("NavSurface")->AddComponent<Engine::NavMeshSurface>();

    // The castle is published when the scene starts; until then it is found.
    CastleView* castle = Engine::Runtime::Current().FindObjectOfType<CastleView>(true);
    if (castle) castle->transform().SetPosition(kCastlePlace);
    // Heroes enter at the castle's gate.
    if (auto* factory = Engine::Runtime::Current().FindObjectOfType<SpawnPoint>())
        factory->transform().SetPosition(kCastlePlace + kGateOffset);

    auto* builder = Engine::GameObject::Create("LevelBuilder")->AddComponent<LevelBuilder>();
    builder->highlightMap = highlight;
    builder->roadParent = roads;
    builder->hutTransform = &hutMap->gameObject();
    builder->bossTransform = boss;
    builder->roadPref = kRoadTemplate;
    builder->navigation = nav;
    builder->surface = surface;
    builder->dragCamera = drag;
    builder->dataBase = &Tables();
    builder->level = levelNumber;
    builder->hooks.showCastle = [](bool shown) {
        CastleView* view = CastleView::instance();
        if (!view) view = Engine::Runtime::Current().FindObjectOfType<CastleView>(true);
        if (view) view->gameObject().SetActive(shown);
    };
    // A mine on a hut's place adds its stop to the tax workers' round.
    builder->hooks.minePoint = [](Engine::GameObject& hut) -> Engine::GameObject* {
        auto* mine = hut.GetComponentInChildren<MineView>();  // a standing mine: a ruin's is hidden
        return mine ? mine->point.Get() : nullptr;
    };
    // An emptied hut offers the ruin it guards for rebuilding.
    HutHooks::Get().enableRebuild = [](Engine::GameObject& hut) {
        if (auto* ruin = hut.GetComponentInChildren<RebuildView>(true)) ruin->EnableRebuild();
    };

    const std::optional<LevelEntry> entry = FindLevel(levelNumber);
    if (!entry) return;
    builder->boss = entry->boss;
    scaler->watchBoss = entry->boss;
    builder->levelCode = entry->code;
    LevelBuilderData art;
    if (LevelBuilderData::FromTables(Tables(), entry->artSet, art)) builder->_builderData = art;
    // Props block the way: their tiles are cut out of the mesh.
    auto* props = hutMap->gameObject().AddComponent<Engine::NavMeshTilemapSource>();
    for (const LevelBuilderData::PropsData& p : art._propsData) props->blockingTiles.push_back(p._tile);
    builder->Build();
    ObstacleTemplates::AddLevelObstacles(Tables(), levelNumber, level->transform(), nav, builder);
    AddLevelRuins(levelNumber, Tables(), hutMap->gameObject());
    builder->RegisterHuts();
    // Ground for the boss's place above the laid-out rows.
    const float bossY = boss->transform().position().y;
    Engine::GameObject* bossGround = Engine::GameObject::Create("BossGround", &level->transform());
    // It reaches the top of the highest view the drag allows (boss y + 5 + the half height).
    bossGround->transform().SetPosition({kCenterX, bossY + 2.f, 0});
    auto* groundSprite = bossGround->AddComponent<Engine::SpriteRenderer>();
    groundSprite->sprite = "boss_ground";
    groundSprite->size = {11 * LevelBuilder::kCell, 2 * (3.f + kCameraSize) + 2};
    groundSprite->SetSortingLayerName("Background");
    AddLevelObjects(castle ? &castle->gameObject() : nullptr, kCenterX, bossY);
    // The first view reaches from the castle's road up towards the boss, which
    // stands just below the top bar of the HUD.
    cameraObject->transform().SetPosition({kCenterX, std::max(0.5f, bossY + kBossBelowTop - kCameraSize), -10});
}

Engine::GameDataBase& LevelTables() {
    static std::unique_ptr<Engine::GameDataBase> tables = Engine::GameDataBase::FromResources();
    return *tables;
}
