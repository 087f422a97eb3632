/*
 * Answers lookups for hero pictures from the published scene component, or from the authored set
 * when there is no component or it has no set of its own.
 */
#include "heroes/LinksUtil.h"

#include "heroes/HeadsListNew.h"
#include "heroes/HeroIconData.h"
#include "platform/core/GameObject.h"

const HeroIconData& LinksUtil::GetHeroIconData() const {
    return _heroIconData ? *_heroIconData : HeroIconData::Authored();
}

HeadsListNew LinksUtil::GetHeadsListNew(Engine::Transform& parent) const {
    return HeadsListNew(GetHeroIconData(), parent, _iconPref, false);
}

// Reads instance on each call, so once OnDestroy has cleared it the authored pictures are
// returned.
const HeroIconData& LinksUtil::Icons() {
    const LinksUtil* links = instance.Get();
    return links ? links->GetHeroIconData() : HeroIconData::Authored();
}

LinksUtil* LinksUtil::Create(const std::string& iconPref) {
    Engine::GameObject* object = Engine::GameObject::Create("LinksUtil");
    auto* links = object->AddComponent<LinksUtil>();
    links->_iconPref = iconPref;
    Engine::GameObject* kit = Engine::GameObject::Create("MedKit");
    kit->transform().SetParent(&object->transform(), false);
    kit->SetActive(false);
    links->_medKit = kit;
    return links;
}
