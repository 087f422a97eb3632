#include "heroes/HeroTemplates.h"

#include "battle/AttackMelee.h"
#include "battle/BattleUnit.h"
#include "battle/DamageTaker.h"
#include "heroes/HeroView.h"
#include "heroes/TeamTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <string>

void RegisterHeroTemplates(Engine::Runtime& runtime) {
    RegisterTeamTemplates(runtime);
    runtime.RegisterTemplate(kHeroUnitTemplate, [](Engine::GameObject& root) {
        root.SetTag(std::string(BattleUnit::kHeroTag));
        root.AddComponent<DamageTaker>();
        root.AddComponent<AttackMelee>();
        Engine::GameObject* look = Engine::GameObject::Create("Armature", &root.transform());
        auto* view = root.AddComponent<HeroView>();
        view->armatureParent = look;
    });
}
