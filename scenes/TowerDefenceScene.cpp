/*
 * Builds a scene from two independent halves that share one camera, canvas and event system.
 * Registration stores named templates first; the scene builder then creates the HUD, hands its
 * labels to the prototype half, and connects the returned wave manager to a button. The halves
 * keep separate data: the prototype has its own lives, money and wave limit, while the older half
 * takes its allowed towers, spells and wave timeouts from a level manager and a waves object
 * created before its interface. Templates name each other by string, so all of them must be
 * registered before the scene loads.
 */
#include "scenes/TowerDefenceScene.h"

#include "battle/AttackRanged.h"
#include "battle/BattleTemplates.h"
#include "battle/BuildingPlace.h"
#include "battle/DamageTaker.h"
#include "battle/Price.h"
#include "battle/TapArea.h"
#include "battle/TowerDefence.h"
#include "battle/TowerDefencePrototype.h"
#include "battle/TowerDefenceSamples.h"
#include "battle/TowerDefenceTowers.h"
#include "battle/UiManager.h"
#include "battle/WavesInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelAudio.h"
#include "scenes/LevelManager.h"
#include "shell/ShellSceneObjects.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kScene = "TowerDefence";
constexpr float kCameraSize = 6;

// The prototype's grid: 8 x 8 cells of 0.7 units, cell (0, 0) centred at kGridOrigin.
constexpr float kCell = 0.7f;
// The last column is centred at -2.45 + 7 * 0.7 = 2.45, so the grid is symmetric about x = 0. Its
// rows run from y = -0.3 up to 4.6, clear of the older design's tower at y = -3.1.
constexpr Vector2 kGridOrigin{-2.45f, -0.3f};
// The values match the positions in the tiles list that AuthoredMap fills, so kRoad = 3 is its
// fourth entry, "Road". Reordering one means reordering the other.
enum TileKind { kNone = 0, kGrass = 1, kGrassDark = 2, kRoad = 3 };
// The road's corners in cells (x, y); walkers follow them in order.
constexpr Vector2 kRoadCorners[] = {{0, 6}, {5, 6}, {5, 3}, {2, 3}, {2, 1}, {7, 1}};
// Fractions place a turret between cells. The first stands 1.5 cells, or 1.05 units, from the road
// rows y = 6 and y = 3, and the second one cell, or 0.7 units, above row 1. Both distances are
// below kTurretReach.
constexpr Vector2 kTurretCells[] = {{3, 4.5f}, {6.5f, 2}};
constexpr float kTurretReach = 1.5f;
constexpr int kTurretCost = 30;
constexpr int kStartMoney = 100;
constexpr int kStartLives = 10;
constexpr int kMaxWaves = 10;
constexpr float kWalkerSpeed = 0.9f;
constexpr int kWalkerWorth = 5;

// The older design's corner: its tower, reach and targets.
constexpr Vector2 kOldTowerAt{0, -3.1f};
// All three targets lie inside this reach; the farthest is about 1.55 from the tower and about
// 1.66 from its shooter, which sits 0.3 higher. Moving a target or the tower has to keep that true
// for it to be shot at.
constexpr float kOldTowerReach = 2;
constexpr Vector2 kTargets[] = {{-1.5f, -3.5f}, {1.4f, -2.5f}, {0.5f, -4.3f}};
constexpr int kTargetHp = 12;
constexpr int kOldTowerPrice = 70;

// Interface, canvas units (1080 x 1920).
constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr float kFont = 44;

// Takes fractional cells as well as whole ones and returns the centre of a whole cell. The road
// corner (5, 6) becomes (-2.45 + 3.5, -0.3 + 4.2) = (1.05, 3.9).
Vector3 CellToWorld(Vector2 cell) { return {kGridOrigin.x + cell.x * kCell, kGridOrigin.y + cell.y * kCell, 0}; }

// Returns the new renderer so that a caller can adjust it further, as Target does with the pivot
// of its health bar. Ground pieces pass "Ground" to leave the default layer to units and towers.
Engine::SpriteRenderer* Sprite(GameObject& go, const char* sprite, Vector2 size, const char* layer = "UnitsAndTowers") {
    auto* r = go.AddComponent<Engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->SetSortingLayerName(layer);
    return r;
}

// Only stores builder functions; each body runs when its template is instantiated. Numbers shared
// with the rest of the scene come from the constants above, so the shop's cost label and the
// turret's cost cannot drift apart.
void RegisterTemplates(Engine::Runtime& rt) {
    // The inner function outlives this call, so it copies the sprite pointer instead of referring
    // to the parameter. The pointer must stay valid for as long as the template is registered,
    // which string literals do.
    const auto tile = [&rt](const char* name, const char* sprite) {
        rt.RegisterTemplate(name, [sprite](GameObject& root) {
            root.AddComponent<NodeBase>();
            Sprite(root, sprite, {1.02f, 1.02f}, "Ground");  // a hair over the cell: no seams
        });
    };
    tile("TdGrass", "grass_light");
    tile("TdGrassDark", "grass_dark");
    tile("TdRoad", "road_horizontal");
    const auto walker = [&rt](const char* name, const char* sprite) {
        rt.RegisterTemplate(name, [sprite](GameObject& root) {
            // The older design's targets deliberately carry a different tag, so that waves depend
            // on these walkers alone.
            root.SetTag("Enemy");
            Sprite(root, sprite, {0.5f, 0.5f});
            root.AddComponent<Engine::CircleCollider2D>()->radius = 0.25f;
            auto* e = root.AddComponent<EnemyBehavior>();
            e->speed = kWalkerSpeed;
            e->worth = kWalkerWorth;
        });
    };
    walker("TdSquare", "td_square");
    walker("TdCircle", "goblin");
    // Zero gravity keeps the bolt's flight straight, and the trigger collider reports a hit
    // without pushing the walker aside. The collider is a small circle, 0.16 across, on a sprite
    // 0.36 long.
    rt.RegisterTemplate("TdBolt", [](GameObject& root) {
        Sprite(root, "arrow", {0.36f, 0.09f});
        root.AddComponent<Engine::Rigidbody2D>()->gravityScale = 0;
        auto* c = root.AddComponent<Engine::CircleCollider2D>();
        c->radius = 0.08f;
        c->isTrigger = true;
        root.AddComponent<ProjectileBehavior>()->damage = 1;
    });
    rt.RegisterTemplate("TdTurret", [](GameObject& root) {
        Sprite(root, "tower", {0.5f, 0.7f});
        auto* reach = root.AddComponent<Engine::CircleCollider2D>();
        reach->radius = kTurretReach;
        // As a trigger, the reach circle detects walkers entering it but does not block their way
        // along the road.
        reach->isTrigger = true;
        auto* t = root.AddComponent<TowerBehavior>();
        t->cost = kTurretCost;
        t->projectilePrefab = "TdBolt";
        t->fireSpawnRate = 0.6f;
        t->leadingProjectileOffset = 0;  // the bolt sprite points along the right axis
        t->projectileSpeed = 300;        // 6 units a second
    });
    // The older design's next tower (offered by the build button) and the empty place a sale leaves.
    rt.RegisterTemplate("TdTower2", [](GameObject& root) { root.AddComponent<Price>()->price = kOldTowerPrice; });
    rt.RegisterTemplate("TdEmptyPlace", [](GameObject& root) {
        root.AddComponent<BuildingPlace>();
        Sprite(root, "road_end", {0.8f, 0.8f}, "Ground");
    });
    rt.RegisterTemplate("TdFlurry",
                        [](GameObject& root) { root.AddComponent<FlurryStrikeEffect>()->bulletPrefab = "Arrow"; });
    rt.RegisterTemplate("TdBlast", [](GameObject& root) { Sprite(root, "vfx_hit", {2.4f, 2.4f}); });
    rt.RegisterTemplate("TdAirStrike", [](GameObject& root) {
        auto* strike = root.AddComponent<AirStrike>();
        strike->damage = 5;
        strike->radius = 1.2f;
        strike->effectPrefab = "TdBlast";
        strike->effectDuration = 0.6f;
    });
    // The button carries its own highlight, shade and countdown text, and hands each to the
    // UserActionIcon. SpellsManager gets it through the level's allowedSpells, where it is listed
    // by this template name.
    rt.RegisterTemplate("TdAirStrikeButton", [](GameObject& root) {
        using namespace UiBuilder;
        Engine::RectTransform::Of(root).Place(kCentre, {0, 0}, {300, 150});
        root.SetTag("ActionIcon");
        root.AddComponent<Engine::Image>()->SetSprite("button_yellow");
        auto* icon = root.AddComponent<UserActionIcon>();
        icon->userActionPrefab = "TdAirStrike";
        icon->cooldown = 8;
        Label(root, "Caption", "Air strike", 40, kTop, {0, -10}, {280, 60}, Engine::Color::FromRgba8(74, 52, 30));
        GameObject* highlight = Fill(root, "Highlight", -10);
        highlight->AddComponent<Engine::Image>()->SetSprite("td_highlight");
        // The overlay covers the button, so it must not catch the pointer, or taps would stop at
        // the picture instead of reaching the button. The same holds for the cooldown shade below.
        highlight->GetComponent<Engine::Image>()->raycastTarget = false;
        Label(*highlight, "Hint", "Tap the field", 36, kTop, {0, 50}, {320, 50});
        icon->highlightIcon = highlight;
        // The hint is a child of the highlight, so this hides both at once, and showing the
        // highlight brings the hint back with it.
        highlight->SetActive(false);
        GameObject* shade = Fill(root, "Cooldown");
        shade->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
        shade->GetComponent<Engine::Image>()->raycastTarget = false;
        icon->cooldownIcon = shade;
        icon->cooldownText = Label(root, "Seconds", "", 56, kBottom, {0, 6}, {280, 76});
    });
}

// ---- The prototype ----

std::shared_ptr<MapData> AuthoredMap() {
    auto data = std::make_shared<MapData>();
    MatrixLayout& map = data->map;
    map.tiles = {{"Default", ""}, {"Grass", "TdGrass"}, {"GrassDark", "TdGrassDark"}, {"Road", "TdRoad"}};
    // Despite its name, the outer list runs along x and the inner one along y: a cell is
    // rows[x][y]. Swapping the indexes would turn the road on its side.
    map.rows.assign(static_cast<size_t>(map.mapWidth),
                    std::vector<Tile>(static_cast<size_t>(map.mapHeight), Tile{kGrass}));
    // Cells whose x + y is even stay light and the others turn dark, so (0, 0) is light while (1,
    // 0) and (0, 1) are dark.
    for (int x = 0; x < map.mapWidth; ++x)
        for (int y = 0; y < map.mapHeight; ++y)
            map.rows[static_cast<size_t>(x)][static_cast<size_t>(y)].type = (x + y) % 2 ? kGrassDark : kGrass;
    // Takes the corners in pairs, so six corners give five legs. The bound is written as i + 1 so
    // that kRoadCorners[i + 1] stays inside the array.
    for (size_t i = 0; i + 1 < std::size(kRoadCorners); ++i) {
        const Vector2 a = kRoadCorners[i], b = kRoadCorners[i + 1];
        // Nine samples cover a leg from end to end, and adding 0.5 before truncating picks the
        // nearest cell. On the leg from x = 0 to 5 the samples lie 0.625 apart and give cells 0,
        // 1, 1, 2, 3, 3, 4, 4, 5, with no gap. A leg longer than 8 cells would need finer steps.
        // The indexes are used as they come, so corners must lie inside the map and not be
        // negative.
        for (float t = 0; t <= 1.001f; t += 1.f / 8)
            map.rows[static_cast<size_t>(a.x + (b.x - a.x) * t + 0.5f)]
                    [static_cast<size_t>(a.y + (b.y - a.y) * t + 0.5f)]
                        .type = kRoad;
    }
    return data;
}

// Carries the HUD's pieces from BuildHud to BuildPrototype, which passes them on to the game and
// wave components. It holds plain pointers and owns nothing; the objects belong to the scene.
struct PrototypeLabels {
    Engine::TextLabel *lives, *money, *round;
    Engine::GameObject* gameOver;
};

// Needs labels that already exist, so the HUD is built first. The wave manager is returned because
// the "Next wave" button, created later by BuildScene, calls it.
WaveManager* BuildPrototype(const PrototypeLabels& labels) {
    GameObject* grid = GameObject::Create("GridMap");
    grid->transform().SetPosition(CellToWorld({0, 0}));
    // With this scale one local unit under the grid equals one cell, so a tile's 1.02 sprite
    // becomes 0.714 units wide against a cell of 0.7.
    grid->transform().SetLocalScale({kCell, kCell, 1});
    auto* map = GameObject::Create("MapManager")->AddComponent<MapManager>();
    map->mapData = AuthoredMap();
    map->mapContainer = grid;
    // Called by hand once the map data and container are set, because it needs both to lay out the
    // tiles.
    map->Init();

    GameObject* path = GameObject::Create("Waypoints");
    path->SetTag("Waypoints");
    auto* holder = path->AddComponent<WaypointHolder>();
    // The waypoints are added in the order of the corners, the same array that paints the road, so
    // a changed corner moves the picture and the walkers' route together.
    for (Vector2 corner : kRoadCorners) {
        GameObject* point = GameObject::Create("Waypoint", &path->transform());
        point->transform().SetPosition(CellToWorld(corner));
        holder->waypoints.emplace_back(point);
    }
    // One cell past the last corner: the walkers leave the grid.
    GameObject* exit = GameObject::Create("Waypoint", &path->transform());
    // The x is 7 + 1.2 = 8.2 cells, or 3.29 in world units, beyond the grid's right edge at 2.8.
    // The y of 1 repeats the last corner's row by hand and must follow it if that corner moves, or
    // the walkers leave at a slant.
    exit->transform().SetPosition(CellToWorld({kRoadCorners[std::size(kRoadCorners) - 1].x + 1.2f, 1}));
    holder->waypoints.emplace_back(exit);

    GameObject* control = GameObject::Create("GameController");
    control->SetTag("GameController");
    auto* game = control->AddComponent<GameController>();
    game->lives = kStartLives;
    game->money = kStartMoney;
    game->livesTextObject = labels.lives;
    game->moneyTextObject = labels.money;
    game->gameOverButtonText = labels.gameOver;
    // Sits on the same tagged object as the GameController, but still gets it through an explicit
    // reference below.
    auto* waves = control->AddComponent<WaveManager>();
    waves->squareEnemy = "TdSquare";
    waves->circleEnemy = "TdCircle";
    waves->initialHealth = 2;
    waves->enemyHealthIncreaseBy = 1;
    waves->spawnInterval = 1.2f;
    waves->spawnIntervalDecreaseBy = 0.1f;
    waves->enemiesToSpawn = 0;
    waves->maxWaves = kMaxWaves;
    waves->wavesTextObject = labels.round;
    waves->gameController = game;

    // The starting turrets are instantiated directly from the template that the shop icon also
    // uses, so placed and bought towers are alike.
    for (Vector2 cell : kTurretCells) Engine::Runtime::Current().Instantiate("TdTurret", CellToWorld(cell));
    return waves;
}

// ---- The older design ----

GameObject* Target(Vector2 at, int index) {
    GameObject* go = GameObject::Create("Target" + std::to_string(index));
    // "FlyingEnemy": struck by the air strike, yet no "Enemy" that would hold back the prototype's waves.
    go->SetTag("FlyingEnemy");
    go->SetLayer(TowerSkillEffect::kEnemyLayer);
    go->transform().SetPosition({at.x, at.y, 0});
    Sprite(*go, "orc", {0.6f, 0.6f});
    go->AddComponent<Engine::CircleCollider2D>()->radius = 0.3f;
    auto* taker = go->AddComponent<DamageTaker>();
    taker->hitpoints = kTargetHp;
    // Both values are set so that the target starts with full health; the bar's ratio needs the
    // maximum and the current value alike.
    taker->currentHitpoints = kTargetHp;
    taker->expForHit = 0;
    GameObject* back = GameObject::Create("BarBack", &go->transform());
    back->transform().SetLocalPosition({0, 0.45f, 0});
    Sprite(*back, "health_back", {0.6f, 0.1f});
    GameObject* bar = GameObject::Create("Bar", &back->transform());
    // Half the bar's width of 0.6 to the left, together with the left-hand pivot set below, puts
    // the fill's left end on the back's left end. Scaling this object in x then shrinks the bar
    // from the right: at half scale it covers -0.3 to 0.
    bar->transform().SetLocalPosition({-0.3f, 0, 0});
    auto* fill = Sprite(*bar, "health_fill", {0.6f, 0.1f});
    fill->pivot = {0, 0.5f};
    taker->healthBar = bar;
    return go;
}

// Creates the parts that the three tower actions share and returns the action while its object is
// still inactive. The caller must fill in the remaining fields and then activate the object, as
// BuildOlderDesign does at its end. T has to be a component with an enabledIcon field.
template <class T>
T* ActionButton(GameObject& panel, const char* name, const char* caption, const char* sprite, float x) {
    using namespace UiBuilder;
    GameObject* go = Node(panel, name, kCentre, {x, 0}, {230, 130});
    go->SetActive(false);  // fields first, then it wakes
    go->SetTag("ActionIcon");
    go->AddComponent<Engine::Image>()->SetSprite("button_gray");
    auto* action = go->AddComponent<T>();
    Engine::Image* on = Picture(*go, "Enabled", sprite, kCentre, {0, 0}, {230, 130});
    on->raycastTarget = false;
    // The caption hangs under the "Enabled" picture, so it disappears together with it when the
    // action is not available.
    Label(on->gameObject(), "Caption", caption, kFont, kCentre, {0, 0}, {220, 120});
    action->enabledIcon = &on->gameObject();
    return action;
}

void BuildOlderDesign(GameObject& ui) {
    using namespace UiBuilder;
    GameObject* places = GameObject::Create("TowerPlaces");
    GameObject* towerObject = GameObject::Create("OldTower", &places->transform());
    towerObject->transform().SetPosition({kOldTowerAt.x, kOldTowerAt.y, 0});
    Sprite(*towerObject, "tower", {0.7f, 1});
    // Slightly larger than the 0.7 x 1 sprite, so a tap just beside the tower still counts.
    TapArea::Add(*towerObject, "TapArea", {0.8f, 1.1f});
    auto* tower = towerObject->AddComponent<Tower>();
    GameObject* range = GameObject::Create("Range", &towerObject->transform());
    // The sprite is given the diameter, 2 * 2 = 4 units, while the collider takes the radius, so
    // the drawn circle ends where the reach does.
    Sprite(*range, "td_range", {2 * kOldTowerReach, 2 * kOldTowerReach}, "Ground");
    range->AddComponent<Engine::CircleCollider2D>()->radius = kOldTowerReach;
    range->GetComponent<Engine::CircleCollider2D>()->isTrigger = true;
    tower->range = range;
    range->SetActive(false);
    // The shooter has a reach collider of its own. The range object is switched off along with its
    // collider, so detecting targets must not depend on it.
    GameObject* shooter = GameObject::Create("Shooter", &towerObject->transform());
    shooter->transform().SetLocalPosition({0, 0.3f, 0});
    auto* ranged = shooter->AddComponent<AttackRanged>();
    ranged->arrowPrefab = "Arrow";
    ranged->damage = 3;
    auto* reach = shooter->AddComponent<Engine::CircleCollider2D>();
    reach->radius = kOldTowerReach;
    reach->isTrigger = true;
    for (size_t i = 0; i < std::size(kTargets); ++i) Target(kTargets[i], static_cast<int>(i) + 1);

    // Its action buttons, shown while the tower is picked.
    GameObject* panel = Node(ui, "TowerActions", kBottom, {0, 680}, {760, 160});
    panel->AddComponent<Engine::Image>()->SetSprite("panel_dark");
    // The panel's background lets the pointer through, so it does not block taps on the field
    // between its buttons.
    panel->GetComponent<Engine::Image>()->raycastTarget = false;
    tower->actions = panel;
    // The shared caption is left empty because this button needs its title in both states: "Build"
    // is attached to the button itself further down, after both pictures, while the price sits
    // under the enabled picture and vanishes with it.
    auto* build = ActionButton<TowerActionBuild>(*panel, "Build", "", "button_green", -250);
    build->towerPrefab = "TdTower2";
    build->disabledIcon =
        &Picture(build->gameObject(), "Disabled", "button_disabled", kCentre, {0, 0}, {230, 130})->gameObject();
    build->disabledIcon->GetComponent<Engine::Image>()->raycastTarget = false;
    build->priceText = Label(*build->enabledIcon, "Price", "", kFont, kBottom, {0, 8}, {220, 60});
    Label(build->gameObject(), "Caption", "Build", 36, kTop, {0, -10}, {220, 50});
    auto* strike = ActionButton<TowerActionSkill>(*panel, "Strike", "Strike", "button_yellow", 0);
    strike->effectPrefab = "TdFlurry";
    strike->cooldown = 5;
    strike->cooldownIcon =
        &Picture(strike->gameObject(), "Cooldown", "overlay_dim", kCentre, {0, 0}, {230, 130})->gameObject();
    strike->cooldownIcon->GetComponent<Engine::Image>()->raycastTarget = false;
    strike->cooldownText = Label(strike->gameObject(), "Seconds", "", 56, kCentre, {0, 0}, {220, 120});
    auto* sell = ActionButton<TowerActionSell>(*panel, "Sell", "Sell", "button_red", 250);
    sell->emptyPlacePrefab = "TdEmptyPlace";
    // Wakes the buttons only now, when prefabs, icons and texts are all assigned, so that no
    // action starts with half of its fields.
    for (GameObject* button : {&build->gameObject(), &strike->gameObject(), &sell->gameObject()})
        button->SetActive(true);

    // The spells bar: its button comes from the level's allowed spells.
    GameObject* spells = Node(ui, "Spells", {1, 0}, {-30, 40}, {300, 150});
    // The manager gets only the folder to fill. The spell list is on the LevelManager, which
    // BuildScene sets up before calling this function.
    GameObject::Create("SpellsManager")->AddComponent<SpellsManager>()->spellsFolder = spells;
}

PrototypeLabels BuildHud(GameObject& ui) {
    using namespace UiBuilder;
    Engine::Image* bar = Picture(ui, "TopBar", "panel_dark", kTop, {0, 0}, {1080, 170});
    bar->raycastTarget = false;
    GameObject& top = bar->gameObject();
    PrototypeLabels labels{};
    Label(top, "LivesCaption", "Lives", 36, {0, 1}, {30, -16}, {200, 50});
    labels.lives = Label(top, "Lives", "", 64, {0, 1}, {30, -66}, {200, 80});
    Label(top, "MoneyCaption", "Money", 36, {0, 1}, {250, -16}, {200, 50});
    labels.money = Label(top, "Money", "", 64, {0, 1}, {250, -66}, {200, 80});
    // The starting text is written here as round 1 of 10; the total comes from the same constant
    // that limits the WaveManager, so the two agree.
    labels.round = Label(top, "Round", "Round \n1/" + std::to_string(kMaxWaves), 44, kTop, {60, -20}, {260, 130});
    Label(top, "WavesCaption", "Waves", 36, {1, 1}, {-30, -16}, {240, 50});
    GameObject* timer = Node(top, "WavesTimer", {1, 1}, {-30, -66}, {240, 80});
    timer->SetActive(false);  // fields first, then it wakes
    auto* waves = timer->AddComponent<WavesTimer>();
    waves->currentWaveText = Label(*timer, "Current", "", 64, {0, 0.5f}, {0, 0}, {100, 80});
    Label(*timer, "Slash", "/", 64, kCentre, {0, 0}, {40, 80});
    waves->maxWaveNumberText = Label(*timer, "Max", "", 64, {1, 0.5f}, {0, 0}, {100, 80});
    // Both texts are assigned by now, so the timer can start with them in place.
    timer->SetActive(true);
    // Attached to the canvas object and not to the top bar, so its position is measured from the
    // middle of the screen.
    labels.gameOver = &Label(ui, "GameOver", "Game over", 96, kCentre, {0, 300}, {800, 140})->gameObject();
    return labels;
}

// The order carries dependencies: the level and wave data come before the interface, the HUD
// before the prototype that writes into its labels, and the prototype before the button that needs
// its wave manager.
void BuildScene(Engine::Scene&) {
    AddShellSceneObjects();
    AddKeptShellObjects();
    AddLevelAudio();  // tower taps and sales, the air strike's blast
    Engine::EventSystem::Ensure();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = kCameraSize;

    GameObject* levelObject = GameObject::Create("LevelManager");
    // The older design's allowed lists; its start (wallets, hero spawners) is
    // for the game's levels, so it stays switched off here.
    auto* level = levelObject->AddComponent<LevelManager>();
    level->SetEnabled(false);
    level->allowedTowers = {"TdTower2"};
    level->allowedSpells = {"TdAirStrikeButton"};
    // Three timeouts for the older design's waves. They are not passed to the prototype's
    // WaveManager, whose limit is kMaxWaves.
    GameObject::Create("WavesInfo")->AddComponent<WavesInfo>()->wavesTimeouts = {30, 30, 45};

    GameObject* ui = GameObject::Create("UI");
    Engine::RectTransform::Of(*ui);
    ui->AddComponent<Engine::Canvas>();
    ui->AddComponent<UIHandler>();
    GameObject::Create("UiManager")->AddComponent<UiManager>();

    const PrototypeLabels labels = BuildHud(*ui);
    WaveManager* waves = BuildPrototype(labels);
    BuildOlderDesign(*ui);

    using namespace UiBuilder;
    HButton* next = Button(*ui, "NextWave", {"button_green", "button_disabled", "button_pressed", "", kFont}, {0, 0},
                           {30, 220}, {300, 130});
    next->SetLabel("Next wave", HFontStyle::WHITE);
    // The delegate keeps a plain pointer to the wave manager, so that component has to live as
    // long as the button can be clicked. Both are created for this scene.
    next->_button->onClick += Engine::Delegate<>(waves, &WaveManager::SpawnWave);
    // The prototype's shop: drag the tower onto the field to buy it.
    Engine::Image* icon = Picture(*ui, "TowerIcon", "button_gray", {0, 0}, {30, 40}, {300, 150});
    auto* drag = icon->gameObject().AddComponent<DragHandler>();
    drag->towerPrefab = "TdTurret";
    // The tower picture ignores the pointer so that a drag begun on it reaches the icon behind,
    // which holds the DragHandler.
    Picture(icon->gameObject(), "Tower", "tower", {0, 0.5f}, {20, 0}, {80, 112})->raycastTarget = false;
    Label(icon->gameObject(), "Caption", "Drag me", 36, {1, 1}, {-14, -14}, {190, 50});
    Label(icon->gameObject(), "Cost", std::to_string(kTurretCost), 56, {1, 0}, {-14, 10}, {190, 70});
}

}  // namespace

// Has to run before the scene is loaded: BuildScene instantiates turrets at once and relies on the
// templates being known by name.
void RegisterTowerDefenceScene(Engine::Runtime& runtime) {
    RegisterBattleTemplates(runtime);
    RegisterTemplates(runtime);
    runtime.RegisterScene(kScene, BuildScene);
}
