/*
 * Holds a unit's attributes in a map that is created on first use, so a null map means no
 * attributes. Both public apply methods go through Apply, which lets listeners rewrite the
 * modifier, changes a copy and stores it only on success. Change listeners run after the store and
 * therefore see the new state when they query the set.
 */
#include "kit_extras/AttributeSet.h"

#include "kit_extras/AttributeModifiersStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

namespace WickerTools {

void AttributeSet::AddAttributes(const std::vector<Attribute>* attributes) {
    if (!attributes || attributes->empty()) {
        Engine::Log::Error("Bad attributes list parameter!", gameObject().Name());
        return;
    }
    // Replaced only after the list check, so a null or empty list leaves the present attributes in
    // place.
    m_attribs = std::make_unique<std::map<int, Attribute>>();
    for (const Attribute& a : *attributes)
        if (!AddAttribute(a))
            Engine::Log::Error(Engine::CompositeFormat::Format("Unable to add attribute {0} -> skip...", a.id));
}

bool AttributeSet::AddAttribute(const Attribute& a) {
    if (a.id <= 0) return false;
    if (!m_attribs) m_attribs = std::make_unique<std::map<int, Attribute>>();
    if (m_attribs->count(a.id)) {
        Engine::Log::Error(Engine::CompositeFormat::Format("Already has attribute: {0}", a.id));
        return false;
    }
    (*m_attribs)[a.id] = a;
    // Listeners can tell an addition by the modifier's type NONE, which Apply does not report.
    e_onAttributeChange(a, AttributeModifier{});
    return true;
}

bool AttributeSet::SetAttribute(const Attribute& a) {
    if (a.id <= 0) return false;
    // Removal comes first because AddAttribute refuses an id already held. The result is ignored,
    // as the id may be new.
    RemoveAttribute(a.id);
    return AddAttribute(a);
}

bool AttributeSet::RemoveAttribute(int id) { return m_attribs && m_attribs->erase(id) > 0; }

bool AttributeSet::HasAttribute(int id) const { return m_attribs && m_attribs->count(id) > 0; }

Attribute AttributeSet::GetAttribute(int id) const {
    if (!m_attribs) return {};
    auto it = m_attribs->find(id);
    return it == m_attribs->end() ? Attribute{} : it->second;
}

float AttributeSet::GetAttributeValue(int id) const { return GetAttribute(id).currentValue; }

bool AttributeSet::ApplyAttributeModifier(AttributeModifier mf) { return Apply(mf, false); }

bool AttributeSet::ApplyAttributeMaxValueModifier(AttributeModifier mf) { return Apply(mf, true); }

bool AttributeSet::Apply(AttributeModifier mf, bool toMax) {
    if (!AttributeModifiersStatics::IsValid(mf)) return false;
    if (!HasAttribute(mf.attribute)) {
        Engine::Log::Error(Engine::CompositeFormat::Format("There is not atribute in set: {0}", mf.attribute),
                           gameObject().Name());
        return false;
    }
    Attribute copy = GetAttribute(mf.attribute);
    e_onPreAttributeChange(mf);
    // The copy compares ids, so a listener that redirected mf to another attribute makes this
    // fail. On success mf.attribute is still the id looked up above, which makes it the right key
    // for the store.
    const bool applied = toMax ? copy.ApplyAttributeMaxValueMF(mf) : copy.ApplyAttributeMF(mf);
    if (!applied) return false;
    (*m_attribs)[mf.attribute] = copy;
    e_onAttributeChange(copy, mf);
    return true;
}

}  // namespace WickerTools
