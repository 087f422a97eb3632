/*
 * Builds the obstacles of a level and their two windows in code. ForLevel turns table rows into
 * placements, and Build makes each one into an object tree whose view, target, zone, clock and
 * hero slots are tied together through the spawner's and the provider's references. The obstacle
 * window is a template: RegisterWindow gives the runtime its builder and AddWindow lists its name
 * with the host. The pickaxe panel is built once, straight under the host, and its two controllers
 * are left for the caller to set.
 */
#include "castle/ObstacleTemplates.h"

#include "battle/AiCountCollider.h"
#include "battle/LevelBuilder.h"
#include "battle/MonsterView.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "castle/HWRiver.h"
#include "castle/ObstacleInfo.h"
#include "castle/ObstacleSpawner.h"
#include "castle/ObstacleView.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldCanvas.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <algorithm>

namespace ObstacleTemplates {

namespace {

using Engine::Vector2;

constexpr Vector2 kSpriteSize{0.9f, 0.9f};
constexpr Vector2 kClearedSize{0.8f, 0.35f};
// Half the sprite's width of 0.9, so the tap circle just reaches the sprite's edges.
constexpr float kTapRadius = 0.45f;
// Has to reach past the hero slots, or heroes standing in them would not be counted. The farthest
// slot, at 0.6 across and 1.3 down, lies about 1.43 from the centre.
constexpr float kZoneRadius = 1.9f;
constexpr Vector2 kClockSize{140, 36};
// World units per canvas unit: the 140 by 36 clock comes out 1.4 by 0.36 in the world.
constexpr float kClockScale = 0.01f;

// Three slots in a row below the obstacle.
PositionHolder* Ring(Engine::GameObject& owner, const char* name, float y, float spread) {
    Engine::GameObject* holderObject = Engine::GameObject::Create(name, &owner.transform());
    auto* holder = holderObject->AddComponent<PositionHolder>();
    // Centres the row on its owner: a spread of 0.45 puts the slots at -0.45, 0 and 0.45.
    for (int k = -1; k <= 1; ++k) {
        Engine::GameObject* slot = Engine::GameObject::Create("Slot", &holderObject->transform());
        slot->transform().SetLocalPosition({static_cast<float>(k) * spread, y, 0});
        holder->_slots.emplace_back(slot);
    }
    // Called by hand after the slots are in, so that whatever the holder sets up on enabling finds
    // all three.
    holder->OnEnable();
    return holder;
}

void Clock(Engine::GameObject& root, ObstacleSpawner& spawner) {
    Engine::GameObject* clock = Engine::GameObject::Create("Clock", &root.transform());
    clock->transform().SetLocalPosition({0, 0.7f, 0});
    auto* canvas = clock->AddComponent<Engine::WorldCanvas>();
    canvas->size = kClockSize;
    canvas->worldScale = kClockScale;
    canvas->SetSortingLayerName("WorldUI");
    // The parts are created from back to front: background, bar, then the time text on top.
    Engine::GameObject* back = Engine::GameObject::Create("Back", &clock->transform());
    Engine::RectTransform::Of(*back).Stretch();
    back->AddComponent<Engine::Image>()->SetSprite("health_back");
    Engine::GameObject* bar = Engine::GameObject::Create("Fill", &clock->transform());
    Engine::RectTransform::Of(*bar).Stretch(2, 2, 2, 2);
    auto* fill = bar->AddComponent<Engine::Image>();
    fill->SetSprite("progress_bar_fill_blue");
    // Makes the bar follow the fill amount that the spawner's Update sets from the time left.
    fill->type = Engine::ImageType::Filled;
    Engine::GameObject* labelObject = Engine::GameObject::Create("Timer", &clock->transform());
    Engine::RectTransform::Of(*labelObject).Stretch();
    auto* label = labelObject->AddComponent<Engine::TextLabel>();
    label->SetFont("Grobold SDF");
    label->SetFontMaterial("Grobold Atlas Material Black ShadowOutline");
    label->SetFontSize(20);
    // Keeps the text from catching taps that are meant for the obstacle beneath it.
    label->raycastTarget = false;
    label->SetText("");
    // Update writes to the clock through these two references and skips either one that is empty.
    spawner.text = label;
    spawner.fill = fill;
}

}  // namespace

// Keeps the order of the table's rows; a level without rows gives an empty list.
std::vector<Placement> ForLevel(Engine::GameDataBase& tables, int levelNumber) {
    std::vector<Placement> out;
    const Engine::GameDataTable& table = tables.Table("Obstacles");
    for (int row = 0; row < table.RowCount(); ++row) {
        if (table.GetInt(row, "Level") != levelNumber) continue;
        Placement p{table.GetString(row, "Name"),
                    table.GetString(row, "Sprite"),
                    {table.GetFloat(row, "X"), table.GetFloat(row, "Y")}};
        // The cell is checked as text before it is read as a number, so an empty one leaves the
        // default of 0, meaning no road. Fog is read in the same way.
        if (!table.GetOptionalString(row, "Road").empty()) p.road = table.GetInt(row, "Road");
        if (!table.GetOptionalString(row, "Fog").empty()) p.fog = table.GetInt(row, "Fog");
        p.cleared = table.GetOptionalString(row, "Cleared");
        out.push_back(std::move(p));
    }
    return out;
}

ObstacleSpawner* Build(Engine::Transform& parent, const Placement& placement, NavigationProvider* nav,
                       const LevelBuilder* roads) {
    Engine::GameObject* root = Engine::GameObject::Create("Obstacle_" + placement.name, &parent);
    // Stays inactive until every reference is set. Start reads the obstacle's name through the
    // view to recognise a stored crossing, so it must not run on a half-built object.
    root->SetActive(false);
    root->transform().SetPosition({placement.position.x, placement.position.y, 0});
    auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = placement.sprite.empty() ? "tree" : placement.sprite;
    sprite->size = kSpriteSize;
    sprite->SetSortingLayerName("Props");
    auto* view = root->AddComponent<ObstacleView>();
    view->Obstacle = placement.name;
    view->FogIndex = placement.fog;
    // Road numbers count from 1: road 3 is Roads()[2]. With 0, or a number past the end, the
    // view's road stays empty and taps are not held back by it.
    if (roads && placement.road > 0 && placement.road <= static_cast<int>(roads->Roads().size()))
        view->Road = roads->Roads()[static_cast<size_t>(placement.road - 1)];
    if (!placement.cleared.empty()) {
        // Beside the obstacle, not under it: the obstacle's object hides when it goes.
        Engine::GameObject* cleared = Engine::GameObject::Create("Cleared_" + placement.name, &parent);
        cleared->transform().SetPosition({placement.position.x, placement.position.y, 0});
        auto* mark = cleared->AddComponent<Engine::SpriteRenderer>();
        mark->sprite = placement.cleared;
        mark->size = kClearedSize;
        mark->SetSortingLayerName("Road");
        cleared->SetActive(false);
        view->TurnOn = cleared;
    }
    // The battle input picks the map's tappable objects by this tag.
    root->SetTag("UnitInfo");
    auto* tap = root->AddComponent<Engine::CircleCollider2D>();
    tap->radius = kTapRadius;
    tap->isTrigger = true;

    // A child of its own, because the spawner destroys it to signal that the work is done while
    // the root and its view must live on to be hidden.
    Engine::GameObject* target = Engine::GameObject::Create("Target", &root->transform());
    auto* monster = target->AddComponent<MonsterView>();
    monster->unitName = "Obstacle";
    Engine::GameObject* zone = Engine::GameObject::Create("Zone", &root->transform());
    auto* zoneCollider = zone->AddComponent<Engine::CircleCollider2D>();
    zoneCollider->radius = kZoneRadius;
    zoneCollider->isTrigger = true;
    // Both circles share one centre and overlap all the time; ignoring the pair keeps the
    // obstacle's own tap circle from touching the zone.
    Engine::Physics2D::IgnoreCollision(*zoneCollider, *tap);
    auto* count = zone->AddComponent<AiCountCollider>();

    auto* spawner = root->AddComponent<ObstacleSpawner>();
    spawner->spawnerName = placement.name;
    spawner->obstacle = view;
    // Must be set before the first Update, which takes an empty target reference to mean that the
    // obstacle has been cleared.
    spawner->_lastUnit = target;
    spawner->aiCountCollider = count;
    Clock(*root, *spawner);

    auto* provider = root->AddComponent<PositionProvider>();
    // Melee heroes stand in the nearer row and ranged ones in a wider row farther down, three
    // slots each.
    provider->_melePositionHolder = Ring(*root, "MeleeSlots", -0.7f, 0.45f);
    provider->_rangePositionHolder = Ring(*root, "RangeSlots", -1.3f, 0.6f);
    provider->_spawner = spawner;
    if (nav) nav->_positionProviders.emplace_back(provider);
    // Starts the components now that the view, target, zone, clock and slots are in place.
    root->SetActive(true);
    return spawner;
}

void AddLevelObstacles(Engine::GameDataBase& tables, int levelNumber, Engine::Transform& parent,
                       NavigationProvider* nav, const LevelBuilder* roads) {
    for (const Placement& p : ForLevel(tables, levelNumber)) Build(parent, p, nav, roads);
}

// Lays out the window's widgets and hands them to the HWRiver component; no click handlers are
// attached here.
void BuildWindow(Engine::GameObject& root) {
    using namespace UiBuilder;
    // Most widgets hang from the panel's top middle, so a negative y moves them down: the title
    // sits 40 below the edge, the buttons 660.
    constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
    constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject& p = Picture(root, "Panel", "window_background", kCentre, {0, 0}, {960, 1000})->gameObject();
    auto* w = root.AddComponent<HWRiver>();
    Label(p, "Title", "Clear the way", 64, kTop, {0, -40}, {800, 90}, kInk);
    Label(p, "Text", "Send heroes to clear the obstacle.\nMore heroes clear it faster.", 40, kTop, {0, -150},
          {860, 120}, kInk);
    Label(p, "HeroesCaption", "Heroes", 44, kTop, {0, -300}, {400, 60}, kInk);
    w->_labelHeroesCounter = Label(p, "HeroesCounter", "0", 80, kTop, {0, -370}, {200, 110}, kInk);
    HButton* left =
        Button(p, "Left", {"arrow_left", "arrow_left", "arrow_left", "", 40}, kTop, {-200, -370}, {110, 110});
    HButton* right =
        Button(p, "Right", {"arrow_right", "arrow_right", "arrow_right", "", 40}, kTop, {200, -370}, {110, 110});
    w->_btnLeft = left->_button;
    w->_btnRight = right->_button;
    Picture(p, "ClockIcon", "clock", kTop, {-90, -520}, {70, 70});
    w->_timer = Label(p, "Timer", "", 56, kTop, {40, -515}, {220, 80}, kInk);
    HButton* go = Button(p, "BtnGo", {"button_green", "button_disabled", "button_pressed", "Send", 52}, kTop,
                         {-210, -660}, {380, 150});
    go->SetLabel("Send", HFontStyle::WHITE);
    w->_btnGo = go->_button;
    HButton* speed = Button(p, "BtnBuySpeed", {"button_blue", "button_disabled", "button_pressed", "", 44}, kTop,
                            {210, -660}, {380, 150});
    // The price is plain text here and must be kept equal to what the purchase takes, 15 gems.
    speed->SetLabel("Clear now\n15<sprite=\"icons_currency\" index=6>", HFontStyle::WHITE);
    w->_btnBuySpeed = speed->_button;
    HButton* close =
        Button(p, "BtnClose", {"button_close", "", "button_pressed", "", 40}, {1, 1}, {-16, -16}, {110, 110});
    w->_btnClose = close->_button;
    Engine::TextLabel* refused =
        Label(p, "Refused", "Not enough gems", 40, kTop, {0, -850}, {800, 60}, Engine::Color::FromRgba8(170, 40, 30));
    // Hidden at first; the window gets the label through _refused so it can show it when gems are
    // short.
    refused->gameObject().SetActive(false);
    w->_refused = refused;
}

// The root is left active on purpose: ObstacleInfo hides itself in its Start. The pickaxe and fog
// controllers have to be set on the returned component before a pickaxe is used.
ObstacleInfo* PlaceInfoPanel(UIHandler& host) {
    using namespace UiBuilder;
    constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
    constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);
    Engine::GameObject* root = Fill(host.gameObject(), "ObstacleInfo");
    Fill(*root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject& p = Picture(*root, "Panel", "window_background", kCentre, {0, 0}, {900, 820})->gameObject();
    auto* info = root->AddComponent<ObstacleInfo>();
    Label(p, "Title", "Break the rock", 64, kTop, {0, -40}, {760, 90}, kInk);
    Label(p, "Text", "A pickaxe breaks the rock and opens the way.", 38, kTop, {0, -140}, {820, 110}, kInk);
    Engine::GameObject* rocks = Node(p, "Rocks", kTop, {0, -300}, {600, 140});
    // Places the rocks at -180, 0 and 180. At 140 wide they reach 250 from the middle, inside the
    // row's half width of 300.
    for (int i = 0; i < 3; ++i)
        Picture(*rocks, "Rock" + std::to_string(i), info->_disabledRock, kCentre, {static_cast<float>(i - 1) * 180, 0},
                {140, 130});
    // The panel reaches the rock pictures as children of this node, so their order is the order in
    // which they are shown broken.
    info->_rockParent = rocks;
    Picture(p, "PickIcon", "pickaxe", kTop, {-60, -470}, {80, 80});
    info->_pickCount = Label(p, "PickCount", "0", 56, kTop, {50, -470}, {160, 80}, kInk);
    HButton* use = Button(p, "BtnUsePick", {"button_green", "button_disabled", "button_pressed", "", 52}, kTop,
                          {0, -620}, {440, 150});
    use->SetLabel("Use pickaxe", HFontStyle::WHITE);
    // This panel binds its buttons itself. The component sits on the root above them, so both live
    // in the same object tree.
    use->_button->onClick += Engine::Delegate<>(info, &ObstacleInfo::UsePick);
    HButton* close =
        Button(p, "BtnClose", {"button_close", "", "button_pressed", "", 40}, {1, 1}, {-16, -16}, {110, 110});
    close->_button->onClick += Engine::Delegate<>(info, &ObstacleInfo::HideUnitInfo);
    return info;
}

void RegisterWindow(Engine::Runtime& runtime) { runtime.RegisterTemplate(kWindow, BuildWindow); }

void AddWindow(UIHandler& host) {
    // The search keeps the name from being listed twice when this is called again for the same
    // host.
    if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), kWindow) == host._windowsPrefabs.end())
        host._windowsPrefabs.emplace_back(kWindow);
}

}  // namespace ObstacleTemplates
