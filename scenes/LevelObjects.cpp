/*
 * Builds the objects that a level carries besides its layout, wholly in code from the constants at
 * the top. AddLevelObjects is the entry: it creates the level manager and the armature loader,
 * then the castle's figure, princess and sign if there is a castle, and last the assassin spawner
 * and the clouds. Each helper creates its own objects and wires their components together by
 * pointer. Castle items are placed relative to the castle, while the spawner and clouds follow the
 * map's centre.
 */
#include "scenes/LevelObjects.h"

#include "battle/AssasinSpawner.h"
#include "battle/CloudAnimation.h"
#include "battle/LoadDBArmatures.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "battle/PrincessView.h"
#include "battle/SpriteSorting.h"
#include "battle/TapArea.h"
#include "battle/UnitInfo.h"
#include "battle/Waypoint.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldCanvas.h"
#include "scenes/LevelManager.h"

#include <string>

namespace {

// Used both to build the princess and in the loader's list of data sets, so the two cannot drift
// apart.
constexpr const char* kPrincessSet = "Princess";
constexpr const char* kAssassinTemplate = "mobs/assassin";
constexpr float kFigureScale = 0.6f;

// The castle above its place, the gate where the heroes come out: a wall
// between two towers, the keep behind it; sorted as one group by its height.
struct Piece {
    const char* sprite;
    // Relative to the castle's own position, in world units.
    Engine::Vector2 at;
    Engine::Vector2 size;
    // Draw order inside the castle: the keep at 0 lies behind the wall at 4, and the gate at 5 is
    // in front of the wall.
    int order;
};
constexpr Piece kCastlePieces[] = {
    {"castle_keep", {0, 0.85f}, {0.64f, 0.96f}, 0},    {"castle_roof", {0, 1.52f}, {0.72f, 0.4f}, 1},
    {"castle_flag", {0.1f, 1.84f}, {0.24f, 0.16f}, 1}, {"castle_tower", {-0.8f, 0.6f}, {0.44f, 1.04f}, 2},
    {"castle_tower", {0.8f, 0.6f}, {0.44f, 1.04f}, 2}, {"castle_roof", {-0.8f, 1.28f}, {0.56f, 0.36f}, 3},
    {"castle_roof", {0.8f, 1.28f}, {0.56f, 0.36f}, 3}, {"castle_wall", {0, 0.4f}, {1.2f, 0.64f}, 4},
    {"castle_gate", {0, 0.33f}, {0.36f, 0.48f}, 5},
};

// The princess stands to the left of the castle and the sign to the right, at the same distance of
// 1.45.
constexpr Engine::Vector2 kPrincessOffset{-1.45f, 0.2f};
constexpr Engine::Vector2 kKingdomOffset{1.45f, 0.1f};
// The wall and gate only: the heroes gather in front of the keep and are tapped there.
constexpr Engine::Vector2 kCastleTapSize{1.9f, 0.62f};
// Half of the tap height, so an area centred here has its lower edge level with the castle's
// position. Change the two together.
constexpr Engine::Vector2 kCastleTapOffset{0, 0.31f};
// The x is added to the map's centre, while the y is used as a world height as it stands. The
// slots' X and Y below work the same way.
constexpr Engine::Vector3 kAssassinSpawn{3.0f, -3.9f, 0};
constexpr float kAssassinSlotsY = -3.0f;
constexpr float kAssassinSlotsX = 1.4f;
constexpr Engine::Vector2 kBarSize{70, 14};
constexpr float kCloudSpeed = 0.004f;  // world units per fixed step
// Clouds run from -6 to 7 around the layer's centre. At 0.004 per step those 13 units take 3250
// fixed steps.
constexpr float kCloudSpan = 6.f;
// Above the boss, seen once the view is dragged to the top.
constexpr float kCloudHeight = 4.5f;

// The pieces hang under one figure object, itself a child of the castle, so they move with it and
// can be sorted together.
void AddCastleFigure(Engine::GameObject& castle) {
    Engine::GameObject* figure = Engine::GameObject::Create("CastleFigure", &castle.transform());
    for (const Piece& p : kCastlePieces) {
        Engine::GameObject* go = Engine::GameObject::Create(p.sprite, &figure->transform());
        go->transform().SetLocalPosition({p.at.x, p.at.y, 0});
        auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
        sprite->sprite = p.sprite;
        sprite->size = p.size;
        sprite->sortingOrder = p.order;
        sprite->SetSortingLayerName("Props");
    }
    figure->AddComponent<SpriteSorting>()->isStatic = true;
    // A tap on the castle opens the building list on the castle.
    TapArea* tap = TapArea::Add(castle, "CastleTap", kCastleTapSize, kCastleTapOffset);
    // The info sits on the tap area's object and not on the castle itself, so it belongs to what
    // is tapped.
    auto* plate = tap->gameObject().AddComponent<UnitInfo>();
    plate->unitName = "Castle";
    plate->primaryText = "Castle";
}

// The sign beside the castle that leads to the castle screen.
void AddKingdomSign(Engine::Vector3 at) {
    Engine::GameObject* sign = Engine::GameObject::Create("Kingdom");
    sign->transform().SetPosition(at);
    auto* post = Engine::GameObject::Create("Post", &sign->transform())->AddComponent<Engine::SpriteRenderer>();
    post->sprite = "kingdom_post";
    post->size = {0.12f, 0.6f};
    post->SetSortingLayerName("Props");
    Engine::GameObject* board = Engine::GameObject::Create("Board", &sign->transform());
    board->transform().SetLocalPosition({0, 0.3f, 0});
    auto* boardSprite = board->AddComponent<Engine::SpriteRenderer>();
    boardSprite->sprite = "kingdom_sign";
    boardSprite->size = {0.9f, 0.42f};
    // The board and the post share a sorting layer, so this higher order keeps the board in front
    // of the post.
    boardSprite->sortingOrder = 1;
    boardSprite->SetSortingLayerName("Props");
    TapArea* tap = TapArea::Add(*sign, "KingdomTap", {0.9f, 0.8f}, {0, 0.2f});
    tap->gameObject().AddComponent<UnitInfo>()->unitName = "Kingdom";
}

void AddPrincess(Engine::Vector3 at) {
    Engine::ArmatureFactory& factory = Engine::ArmatureFactory::Shared();
    // The data set is loaded before the armature is built from it by name two steps later. The
    // level's loader lists the same set, but the figure is needed at once.
    factory.LoadDataSet(kPrincessSet);
    Engine::GameObject* go = Engine::GameObject::Create("Princess");
    go->transform().SetPosition(at);
    Engine::GameObject* body = Engine::GameObject::Create("Figure", &go->transform());
    // The scale is on the child, so the princess object itself keeps a scale of one.
    body->transform().SetLocalScale({kFigureScale, kFigureScale, 1});  // faces the castle
    Engine::ArmatureComponent* arm = factory.BuildArmatureComponent("Princess", kPrincessSet, body);
    arm->SetSortingLayerName("UnitsAndTowers");
    arm->Play("idle", 0);
    auto* view = go->AddComponent<PrincessView>();
    view->_arm = arm;
    view->celebrateOnWin = true;
}

// A world-space bar over the spawn point; its backdrop is the bar's frame.
Engine::Image* AssassinBar(Engine::GameObject& spawner) {
    Engine::GameObject* frame = Engine::GameObject::Create("CooldownFrame", &spawner.transform());
    frame->transform().SetLocalPosition({0, 0.6f, 0});
    auto* canvas = frame->AddComponent<Engine::WorldCanvas>();
    // 70 by 14 canvas units at a scale of 0.01 make a bar of 0.7 by 0.14 world units.
    canvas->size = kBarSize;
    canvas->worldScale = 0.01f;
    canvas->SetSortingLayerName("WorldUI");
    Engine::GameObject* back = Engine::GameObject::Create("Back", &frame->transform());
    Engine::RectTransform::Of(*back).Stretch();
    back->AddComponent<Engine::Image>()->SetSprite("health_back");
    Engine::GameObject* fillObject = Engine::GameObject::Create("Fill", &frame->transform());
    // A margin of 2 on each side leaves a fill of 66 by 10, with the backdrop showing around it as
    // the frame.
    Engine::RectTransform::Of(*fillObject).Stretch(2, 2, 2, 2);
    auto* fill = fillObject->AddComponent<Engine::Image>();
    fill->SetSprite("health_fill_ally");  // as the huts show their wait
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    // The whole frame starts hidden. The returned image is its child, so the bar shows only once
    // the frame is made active, not the image alone.
    frame->SetActive(false);
    return fill;
}

void AddAssassinSpawner(float centerX) {
    Engine::GameObject* go = Engine::GameObject::Create("AssasinSpawner");
    go->transform().SetPosition({centerX + kAssassinSpawn.x, kAssassinSpawn.y, 0});
    auto* spawner = go->AddComponent<AssasinSpawner>();
    spawner->template_ = kAssassinTemplate;
    // The spawner's own object is both the spawn point and, through the waypoint added next, its
    // single position.
    spawner->spawnPoint = go;
    spawner->_positions.emplace_back(go->AddComponent<Waypoint>());
    spawner->reward = {30};
    spawner->hp = {60};
    spawner->attack = {2};
    spawner->fill = AssassinBar(*go);
    // The assassin waits beside the heroes' gathering point.
    Engine::GameObject* slots = Engine::GameObject::Create("AssassinSlots");
    slots->transform().SetPosition({centerX + kAssassinSlotsX, kAssassinSlotsY, 0});
    auto* holder = slots->AddComponent<PositionHolder>();
    for (int k = 0; k < 2; ++k) {
        Engine::GameObject* slot = Engine::GameObject::Create("Slot", &slots->transform());
        // The second slot is shifted by 0.6 and 0.3. With the map's centre at x 0 the two slots
        // lie at (1.4, -3.0) and (2.0, -2.7).
        slot->transform().SetLocalPosition({0.6f * static_cast<float>(k), 0.3f * static_cast<float>(k), 0});
        holder->_slots.emplace_back(slot);
    }
    auto* provider = slots->AddComponent<PositionProvider>();
    // Melee and range share one holder, so the provider offers the same two slots for both.
    provider->_melePositionHolder = holder;
    provider->_rangePositionHolder = holder;
    spawner->posProvider = provider;
}

void AddClouds(float centerX, float bossY) {
    Engine::GameObject* go = Engine::GameObject::Create("Clouds");
    go->transform().SetPosition({centerX, bossY + kCloudHeight, 0});
    auto* clouds = go->AddComponent<CloudAnimation>();
    CloudLayer layer;
    layer._speed = kCloudSpeed;
    layer._startPosX = -kCloudSpan;
    layer._endPosX = kCloudSpan + 1;
    for (int k = 0; k < 3; ++k) {
        Engine::GameObject* cloud = Engine::GameObject::Create("Cloud", &go->transform());
        // The clouds start at x -6, -2 and 2, and the middle one sits half a unit higher than the
        // others.
        const float x = -kCloudSpan + 4.f * static_cast<float>(k);
        cloud->transform().SetLocalPosition({x, 0.5f * static_cast<float>(k % 2), 0});
        auto* sprite = cloud->AddComponent<Engine::SpriteRenderer>();
        sprite->sprite = "cloud";
        sprite->size = {1.6f, 0.7f};
        sprite->SetSortingLayerName("WorldUI");
        layer._clouds.emplace_back(cloud);
    }
    // The layer is handed over only after its clouds are in it, because the local one is moved
    // from here and must not be used again.
    clouds->_cloudLayers.push_back(std::move(layer));
}

}  // namespace

void AddLevelObjects(Engine::GameObject* castle, float centerX, float bossY) {
    Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    Engine::GameObject::Create("LoadDBArmatures")->AddComponent<LoadDBArmatures>()->_datas = {
        "Adventurer", "Warrior", "Archer", "Tax", "Monsters", "Assassin", kPrincessSet};
    if (castle) {
        AddCastleFigure(*castle);
        // The princess and the sign get world positions and no parent, so unlike the figure they
        // stay where they are if the castle is moved later.
        const Engine::Vector3 at = castle->transform().position();
        AddPrincess({at.x + kPrincessOffset.x, at.y + kPrincessOffset.y, 0});
        AddKingdomSign({at.x + kKingdomOffset.x, at.y + kKingdomOffset.y, 0});
    }
    AddAssassinSpawner(centerX);
    AddClouds(centerX, bossY);
}
