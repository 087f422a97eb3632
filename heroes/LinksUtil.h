#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

class HeadsListNew;
class HeroIconData;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// Publishes the scene's head pictures to every head row, a head template for
// HeadsListNew rows and the med kit object.
class LinksUtil : public Engine::Component {
public:
    static inline Engine::Ref<LinksUtil> instance;

    const HeroIconData* _heroIconData = nullptr;  // the authored pictures when not set
    std::string _iconPref;
    Engine::Ref<Engine::GameObject> _medKit;

    const HeroIconData& GetHeroIconData() const;
    Engine::GameObject* MedKit() const { return _medKit.Get(); }
    // A new row under `parent` on this scene's pictures and head template,
    // without equip signs.
    HeadsListNew GetHeadsListNew(Engine::Transform& parent) const;

    // The scene's one LinksUtil, with its (hidden) med kit.
    static LinksUtil* Create(const std::string& iconPref);
    // The published pictures, or the authored ones without a LinksUtil.
    static const HeroIconData& Icons();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
};
