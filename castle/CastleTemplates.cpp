/*
 * Builds the castle's effects and its tax worker in code and registers each builder under a
 * template name. A builder receives an empty root object and adds the components, sizes and
 * timings to it; the small helpers supply the world canvas, the outlined label and the rising
 * motion that the text templates share. Other castle code refers to the templates by name, so a
 * renamed template must be changed there too.
 */
#include "castle/CastleTemplates.h"

#include "battle/AiBehavior.h"
#include "battle/AiStateIdle.h"
#include "battle/AiStatePatrol.h"
#include "battle/FlyObjectPet.h"
#include "battle/UnitTemplates.h"
#include "castle/DamageText.h"
#include "castle/RiseAndFade.h"
#include "castle/TaxView.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldCanvas.h"

namespace {

// World canvases: canvas units of 0.01 world units.
constexpr float kCanvasScale = 0.01f;
constexpr const char* kWorldUiLayer = "WorldUI";
constexpr const char* kEffectsLayer = "Effects";
constexpr const char* kFont = "Grobold SDF";
constexpr const char* kOutline = "Grobold Atlas Material Black ShadowOutline";

// Damage number: rises and fades, then goes.
constexpr Engine::Vector2 kDamageSize{200, 60};
constexpr float kDamageFont = 40;
constexpr float kDamageRise = 0.6f;
constexpr float kDamageSeconds = 0.8f;
const Engine::Color kDamageColor = Engine::Color::FromRgba8(255, 90, 70, 255);

// Coin counter: a coin and the amount, rising while it lives (its owner ends it).
constexpr Engine::Vector2 kCoinsSize{220, 64};
constexpr Engine::Vector2 kCoinIconSize{56, 56};
constexpr float kCoinsFont = 40;
constexpr float kCoinsGap = 8;
constexpr float kCoinsRise = 0.5f;
constexpr float kCoinsSeconds = 1.2f;
const Engine::Color kCoinsColor = Engine::Color::FromRgba8(255, 212, 0, 255);

constexpr Engine::Vector2 kItemSize{0.6f, 0.6f};
constexpr Engine::Vector2 kEffectSize{1.2f, 1.2f};
constexpr float kEffectSeconds = 0.6f;

Engine::WorldCanvas* Canvas(Engine::GameObject& root, Engine::Vector2 size) {
    auto* canvas = root.AddComponent<Engine::WorldCanvas>();
    canvas->size = size;
    // The scale turns canvas units into world units: a damage number of 200 by 60 covers 2 by 0.6.
    canvas->worldScale = kCanvasScale;
    canvas->SetSortingLayerName(kWorldUiLayer);
    return canvas;
}

Engine::TextLabel* Label(Engine::GameObject& parent, float fontSize, Engine::Color color) {
    Engine::GameObject* go = Engine::GameObject::Create("Label", &parent.transform());
    // The label fills its parent, so the canvas size must be set to fit the text.
    Engine::RectTransform::Of(*go).Stretch();
    auto* label = go->AddComponent<Engine::TextLabel>();
    label->SetFont(kFont);
    label->SetFontMaterial(kOutline);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetColor(color);
    // Floating text must not catch taps meant for what lies behind it.
    label->raycastTarget = false;
    return label;
}

// Height is in world units for the callers here, and seconds is the time the rise takes; fade also
// makes the object vanish on the way.
void Rise(Engine::GameObject& root, float height, float seconds, bool fade) {
    auto* rise = root.AddComponent<RiseAndFade>();
    rise->height = height;
    rise->seconds = seconds;
    rise->fade = fade;
}

void BuildDamageText(Engine::GameObject& root) {
    Canvas(root, kDamageSize);
    auto* text = root.AddComponent<DamageText>();
    // The component gets its label here, so whoever shows the damage only has to deal with the
    // component on the root.
    text->_text = Label(root, kDamageFont, kDamageColor);
    Rise(root, kDamageRise, kDamageSeconds, true);
}

void BuildCoinsFly(Engine::GameObject& root) {
    Canvas(root, kCoinsSize);
    Engine::GameObject* icon = Engine::GameObject::Create("Coin", &root.transform());
    Engine::RectTransform::Of(*icon).Place({0, 0.5f}, {0, 0}, kCoinIconSize);
    icon->AddComponent<Engine::Image>()->SetSprite("icons_currency/4");
    Engine::TextLabel* amount = Label(root, kCoinsFont, kCoinsColor);
    // The left inset leaves room for the coin and a gap: 56 + 8 = 64, so the amount has 156 of the
    // 220 units.
    Engine::RectTransform::Of(amount->gameObject()).Stretch(kCoinIconSize.x + kCoinsGap, 0, 0, 0);
    // Replaces the centring from Label, so the amount starts right beside the coin whatever its
    // length.
    amount->SetAlignment(Engine::TextAlignment::Left);
    // No fade here, unlike the damage number, because the owner decides when the counter goes.
    Rise(root, kCoinsRise, kCoinsSeconds, false);
}

// Gives only the size, the layer and the flight component; the picture is left for the user of the
// template to set.
void BuildFlyItem(Engine::GameObject& root) {
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->size = kItemSize;
    sprite->SetSortingLayerName(kEffectsLayer);
    root.AddComponent<FlyObjectPet>();
}

void BuildEffect(Engine::GameObject& root) {
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "star";
    sprite->size = kEffectSize;
    sprite->SetSortingLayerName(kEffectsLayer);
    Engine::Tweens::PunchScale(root.transform(), {0.4f, 0.4f, 0}, kEffectSeconds);
    // The same duration as the punch, so the object goes when its animation ends and needs no
    // owner to remove it.
    Engine::Object::Destroy(&root, kEffectSeconds);
}

// The tax worker: a unit of the player's side that walks the mines' points
// with the tax figure and carries no weapon (it never fights).
void BuildTaxWorker(Engine::GameObject& root) {
    // Starts from the hero's values and changes only what differs, so later changes to the hero's
    // other values reach the worker too.
    UnitSpec spec = UnitTemplates::HeroSpec("");
    spec.armature = "Tax";
    spec.dataSet = "Tax";
    spec.meleeRange = 0;
    spec.hitpoints = 2;
    // The unit must be built before the lookups below, because they search the root for the states
    // it was given.
    UnitTemplates::BuildUnit(root, spec);
    auto* patrol = root.GetComponent<AiStatePatrol>();
    if (patrol) patrol->isTax = true;
    // It enters walking, and walks on when left standing.
    auto* host = root.GetComponent<AiBehavior>();
    auto* idle = root.GetComponent<AiStateIdle>();
    // Patrol becomes the state the worker falls back on, in place of the one the unit was built
    // with.
    if (host && patrol) host->defaultState = patrol;
    // Adds a way out of idling: when the Alone trigger fires, the worker goes back to its patrol.
    if (idle && patrol) idle->specificTransactions.push_back({AiState::Trigger::Alone, patrol});
    root.AddComponent<TaxView>();
}

}  // namespace

void RegisterCastleTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("DamageText", BuildDamageText);
    runtime.RegisterTemplate("CoinsFly", BuildCoinsFly);
    runtime.RegisterTemplate("FlyItem", BuildFlyItem);
    runtime.RegisterTemplate("BuildEffect", BuildEffect);
    // The worker's name is a shared constant, so the code that spawns it cannot drift from the
    // name used here.
    runtime.RegisterTemplate(kTaxWorkerTemplate, BuildTaxWorker);
}
