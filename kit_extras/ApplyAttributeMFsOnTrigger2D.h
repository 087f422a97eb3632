#pragma once

#include "kit_extras/AttributeModifier.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class CircleCollider2D;
}

namespace WickerTools {

// A circle trigger that applies its modifiers, in order, to the attribute set
// of every object that enters it. Nothing is reverted on exit.
class ApplyAttributeMFsOnTrigger2D : public Engine::Component {
public:
    Engine::Ref<Engine::CircleCollider2D> MyCollider;

    // The object's scale becomes the radius on all axes.
    void Init(float radius, std::vector<AttributeModifier> mfs);
    void Init(float radius, const AttributeModifier& mf);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    std::unique_ptr<std::vector<AttributeModifier>> m_mfs;
};

}  // namespace WickerTools
