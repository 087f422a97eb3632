/*
 * Builds the widgets through which mana, forge items and mine income are shown and collected. The
 * mana and forge builders share BuildDisplay, which makes a round button with a radial fill and
 * two hidden marks; each then adds its own view, hands it those parts and connects the button to
 * the view's Get. AddMineView works on an existing building instead, giving it a trigger area, a
 * stop point and a store bar in world space. What the parts show after that is up to the views.
 */
#include "castle/ProducerViews.h"

#include "castle/CastleManaView.h"
#include "castle/ForgeItemView.h"
#include "castle/MineView.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WorldCanvas.h"
#include "shell/ui/UiBuilder.h"

namespace {

constexpr Engine::Vector2 kDisplaySize{150, 150};
constexpr Engine::Vector2 kMarkSize{84, 84};
constexpr Engine::Vector2 kAmountPos{0, -8};
constexpr Engine::Vector2 kAmountSize{240, 56};
constexpr float kAmountFont = 40;
const Engine::Color kManaFill = Engine::Color::FromRgba8(123, 92, 224, 255);
const Engine::Color kForgeFill = Engine::Color::FromRgba8(232, 144, 42, 255);
const Engine::Color kAmountColor = Engine::Color::FromRgba8(214, 200, 255, 255);

// Mine: the trigger area around it, the stop below it, the store bar above.
constexpr float kMineArea = 0.9f;
// Local to the building. The stop lies 0.55 below the centre, inside the trigger radius of 0.9, so
// whoever stands on it is within the area; a change to one value has to keep this true.
constexpr Engine::Vector3 kMinePoint{0, -0.55f, 0};
constexpr Engine::Vector3 kMineBar{0, 0.75f, 0};
// In canvas units, which the canvas scale turns into world units: 80 by 12 at 0.01 is 0.8 by 0.12.
constexpr Engine::Vector2 kMineBarSize{80, 12};
constexpr float kCanvasScale = 0.01f;

// Pointers into the built tree, for handing the parts to a view. It owns nothing: the objects
// belong to the scene, and the last three sit under `root`.
struct Display {
    Engine::GameObject* root;
    Engine::Image* fill;
    Engine::GameObject* timer;
    Engine::GameObject* coin;
};

Display BuildDisplay(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 pos,
                     Engine::Color fillColor, const char* collectSprite) {
    Engine::Image* back = UiBuilder::Picture(parent, name, "shadow", anchor, pos, kDisplaySize);
    Engine::GameObject* root = &back->gameObject();
    // The backdrop keeps its look when pressed, since the button applies no transition of its own.
    root->AddComponent<Engine::Button>()->transition = Engine::Selectable::Transition::None;
    Engine::Image* fill = UiBuilder::Picture(*root, "Fill", "circle_white", {0.5f, 0.5f}, {0, 0}, kDisplaySize);
    // The fill amount shows only on an image of type Filled. It runs around the circle, so 0.25
    // would show a quarter of the disc; it starts at 0, empty.
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Radial360;
    fill->SetColor(fillColor);
    fill->SetFillAmount(0);
    // The fill is as large as the backdrop and lies over it, so it must let taps through to the
    // root image, which has the button. The two marks do the same.
    fill->raycastTarget = false;
    Engine::Image* timer = UiBuilder::Picture(*root, "Timer", "clock", {0.5f, 0.5f}, {0, 0}, kMarkSize);
    Engine::Image* coin = UiBuilder::Picture(*root, "Coin", collectSprite, {0.5f, 0.5f}, {0, 0}, kMarkSize);
    timer->raycastTarget = coin->raycastTarget = false;
    // Both marks start hidden, so neither appears before the view has chosen one.
    timer->gameObject().SetActive(false);
    coin->gameObject().SetActive(false);
    return {root, fill, &timer->gameObject(), &coin->gameObject()};
}

}  // namespace

CastleManaView* BuildCastleManaView(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 pos) {
    const Display d = BuildDisplay(parent, "CastleMana", anchor, pos, kManaFill, "mana");
    Engine::TextLabel* amount =
        UiBuilder::Label(*d.root, "Amount", "", kAmountFont, {0.5f, 0}, kAmountPos, kAmountSize, kAmountColor);
    amount->SetAlignment(Engine::TextAlignment::Center);
    // The fields are set after AddComponent returns, so view code that runs during that call
    // cannot rely on them.
    auto* view = d.root->AddComponent<CastleManaView>();
    view->_coinGenerator = d.fill;
    view->_timer = d.timer;
    view->_coin = d.coin;
    view->_coinAccumulated = amount;
    // The delegate holds a bare pointer to the view. View and button sit on the same object, so
    // they go away together.
    if (auto* button = d.root->GetComponent<Engine::Button>())
        button->onClick += Engine::Delegate<>(view, &CastleManaView::Get);
    return view;
}

// Same wiring as the mana display but without an amount label; the collect mark is one fixed item
// sprite.
ForgeItemView* BuildForgeItemView(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 pos) {
    const Display d = BuildDisplay(parent, "ForgeItem", anchor, pos, kForgeFill, "item_Sword2_0");
    auto* view = d.root->AddComponent<ForgeItemView>();
    view->_coinGenerator = d.fill;
    view->_timer = d.timer;
    view->_coin = d.coin;
    if (auto* button = d.root->GetComponent<Engine::Button>())
        button->onClick += Engine::Delegate<>(view, &ForgeItemView::Get);
    return view;
}

// The previous active state is put back at the end, so a building that was off stays off. Each
// call adds another collider, point, bar and view, so call it once per building.
MineView* AddMineView(Engine::GameObject& building, const std::string& mineType) {
    const bool wasActive = building.activeSelf();
    building.SetActive(false);  // the view starts with its fields set
    auto* area = building.AddComponent<Engine::CircleCollider2D>();
    area->radius = kMineArea;
    // As a trigger the circle reports overlaps without blocking movement.
    area->isTrigger = true;
    Engine::GameObject* point = Engine::GameObject::Create("TaxPoint", &building.transform());
    point->transform().SetLocalPosition(kMinePoint);
    Engine::GameObject* bar = Engine::GameObject::Create("Store", &building.transform());
    bar->transform().SetLocalPosition(kMineBar);
    auto* canvas = bar->AddComponent<Engine::WorldCanvas>();
    canvas->size = kMineBarSize;
    canvas->worldScale = kCanvasScale;
    canvas->SetSortingLayerName("WorldUI");
    Engine::GameObject* back = Engine::GameObject::Create("Back", &bar->transform());
    Engine::RectTransform::Of(*back).Stretch();
    back->AddComponent<Engine::Image>()->SetSprite("health_back");
    Engine::GameObject* fillObject = Engine::GameObject::Create("Fill", &bar->transform());
    // A margin of 2 on each side leaves 76 by 8 of the 80 by 12 bar, so the back shows as a rim
    // around the fill.
    Engine::RectTransform::Of(*fillObject).Stretch(2, 2, 2, 2);
    auto* fill = fillObject->AddComponent<Engine::Image>();
    fill->SetSprite("coin_fill");
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    auto* mine = building.AddComponent<MineView>();
    mine->mineType = mineType;
    mine->fill = fill;
    mine->point = point;
    building.SetActive(wasActive);
    return mine;
}
