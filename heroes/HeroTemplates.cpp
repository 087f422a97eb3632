#include "heroes/HeroTemplates.h"

#include "battle/AiBehavior.h"
#include "battle/AiStateIdle.h"
#include "battle/AiStatePatrol.h"
#include "battle/AttackMelee.h"
#include "battle/DamageTaker.h"
#include "battle/HealthBar.h"
#include "battle/UnitTemplates.h"
#include "heroes/HeroView.h"
#include "heroes/TeamTemplates.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldCanvas.h"

#include <string>

namespace {

constexpr float kLabelScale = 0.01f;
constexpr Engine::Vector2 kLabelSize{60, 20};
constexpr Engine::Vector3 kLabelOffset{0, 0.92f, 0};
constexpr Engine::Vector3 kBarOffset{0, 0.75f, 0};
constexpr float kFigureScale = 0.5f;  // the monsters' size
constexpr float kLabelFont = 14;
constexpr float kBarWidth = 56;  // canvas units: a crowd of heroes stays readable

// "Lvl.{n}" over the health bar.
Engine::TextLabel* LevelLabel(Engine::GameObject& root) {
    Engine::GameObject* go = Engine::GameObject::Create("Level", &root.transform());
    go->transform().SetLocalPosition(kLabelOffset);
    auto* canvas = go->AddComponent<Engine::WorldCanvas>();
    canvas->size = kLabelSize;
    canvas->worldScale = kLabelScale;
    canvas->SetSortingLayerName("WorldUI");
    Engine::GameObject* text = Engine::GameObject::Create("Text", &go->transform());
    Engine::RectTransform::Of(*text).Stretch();
    auto* label = text->AddComponent<Engine::TextLabel>();
    label->SetFont("Grobold SDF");
    label->SetFontMaterial("Grobold Atlas Material Black ShadowOutline");
    label->SetFontSize(kLabelFont);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->raycastTarget = false;
    return label;
}

// Every hero, of any class, is the battle's classless hero unit (navigation
// agent, patrol/idle/attack states, melee zone, health bars) with the hero
// view on top. The view builds the figure by name; a hero enters in patrol
// and, left alone for a while when idle, patrols again (to its team's hut,
// home when hurt, else to the gathering point).
void BuildHeroUnit(Engine::GameObject& root) {
    UnitSpec spec = UnitTemplates::HeroSpec("");
    spec.armature.clear();  // the view builds the figure
    UnitTemplates::BuildUnit(root, spec);
    Engine::GameObject* look = Engine::GameObject::Create("Armature", &root.transform());
    look->transform().SetLocalScale({kFigureScale, kFigureScale, 1});
    if (auto* taker = root.GetComponent<DamageTaker>()) {
        if (HealthBar* bar = taker->_healthBar.Get()) {
            bar->transform().SetLocalPosition(kBarOffset);
            if (auto* canvas = bar->GetComponent<Engine::WorldCanvas>()) canvas->size.x = kBarWidth;
        }
        taker->dieSfx = Engine::AudioClips::Get("die");
    }
    if (auto* melee = root.GetComponent<AttackMelee>()) melee->sfx = Engine::AudioClips::Get("attackMelee");
    auto* view = root.AddComponent<HeroView>();
    view->armatureParent = look;
    view->Level = LevelLabel(root);
    auto* host = root.GetComponent<AiBehavior>();
    auto* idle = root.GetComponent<AiStateIdle>();
    auto* patrol = root.GetComponent<AiStatePatrol>();
    if (host && idle && patrol) {
        host->defaultState = patrol;
        idle->specificTransactions.push_back({AiState::Trigger::Alone, patrol});
    }
}

}  // namespace

void RegisterHeroTemplates(Engine::Runtime& runtime) {
    RegisterTeamTemplates(runtime);
    runtime.RegisterTemplate(kHeroUnitTemplate, BuildHeroUnit);
}
