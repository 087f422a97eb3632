/*
 * Scales its object to the trigger radius and applies a stored modifier list to whatever enters.
 * Init has to run first: the list starts out null and an entry does nothing until it is set. A
 * later Init replaces the list.
 */
#include "kit_extras/ApplyAttributeMFsOnTrigger2D.h"

#include "kit_extras/AttributeSet.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace WickerTools {

void ApplyAttributeMFsOnTrigger2D::Init(float radius, std::vector<AttributeModifier> mfs) {
    transform().SetLocalScale({radius, radius, radius});
    m_mfs = std::make_unique<std::vector<AttributeModifier>>(std::move(mfs));
}

void ApplyAttributeMFsOnTrigger2D::Init(float radius, const AttributeModifier& mf) {
    Init(radius, std::vector<AttributeModifier>{mf});
}

void ApplyAttributeMFsOnTrigger2D::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!m_mfs || m_mfs->empty()) return;
    AttributeSet* set = other.gameObject().GetComponent<AttributeSet>();
    // Objects without an AttributeSet may enter and are ignored.
    if (!set) return;
    for (const AttributeModifier& mf : *m_mfs) set->ApplyAttributeModifier(mf);
}

}  // namespace WickerTools
