#pragma once

#include "kit_extras/Attribute.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <vector>

namespace WickerTools {

// The attributes of one unit, keyed by id. Every modifier runs past the
// pre-change listeners (which may rewrite it), applies to a copy, and the
// copy is stored and reported to the change listeners.
class AttributeSet : public Engine::Component {
public:
    using OnAttributeChange = Engine::Event<const Attribute&, const AttributeModifier&>;
    using OnPreAttributeChange = Engine::Event<AttributeModifier&>;

    OnAttributeChange e_onAttributeChange;
    OnPreAttributeChange e_onPreAttributeChange;

    // Drops every attribute (without events), then adds the list in order.
    void AddAttributes(const std::vector<Attribute>* attributes);
    bool AddAttribute(const Attribute& a);
    // Replaces the attribute of that id, raising the change event.
    bool SetAttribute(const Attribute& a);
    bool RemoveAttribute(int id);
    bool HasAttribute(int id) const;
    Attribute GetAttribute(int id) const;
    float GetAttributeValue(int id) const;

    bool ApplyAttributeModifier(AttributeModifier mf);
    bool ApplyAttributeMaxValueModifier(AttributeModifier mf);

private:
    bool Apply(AttributeModifier mf, bool toMax);

    std::unique_ptr<std::map<int, Attribute>> m_attribs;
};

}  // namespace WickerTools
