/*
 * Sets up the field object first, because the factory needs it as the parent for both ordinary and
 * tax units.
 */
#include "heroes/HeroSceneObjects.h"

#include "heroes/HeroCounter.h"
#include "heroes/HeroTemplates.h"
#include "heroes/HeroView.h"
#include "heroes/LinksUtil.h"
#include "heroes/SpawnPoint.h"
#include "heroes/TeamTemplates.h"
#include "platform/core/GameObject.h"
#include "shell/ui/UIHandler.h"

void AddHeroSceneObjects(const ItemBonusProvider* bonusProvider) {
    Engine::GameObject* field = Engine::GameObject::Create("Heroes");
    field->AddComponent<HeroCounter>();
    auto* factory = Engine::GameObject::Create("SpawnPoint")->AddComponent<SpawnPoint>();
    factory->_bonusProvider = bonusProvider;
    factory->_adventurer = kHeroUnitTemplate;
    factory->_parent = field;
    factory->_taxParent = field;
    LinksUtil::Create(kHeroHeadTemplate);
    // The counters are static and outlive a scene, so without this hook a new level would start
    // with the last one's numbers.
    UIHandler::Hooks().resetHeroCounters = [] {
        HeroView::deadCount = 0;
        HeroView::selectCount = 0;
    };
}
