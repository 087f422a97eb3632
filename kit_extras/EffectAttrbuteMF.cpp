/*
 * Parses a payload into modifiers, applies them to attribute sets and reverses them later. OnAdd
 * records for each set the difference that each modifier really made, and OnRemove finds the
 * record of its set and adds the negated differences. Keeping records by set lets one effect serve
 * several sets at once.
 */
#include "kit_extras/EffectAttrbuteMF.h"

#include "kit_extras/AttributeModifiersStatics.h"
#include "kit_extras/AttributeSet.h"

#include <algorithm>

namespace WickerTools {

EffectAttrbuteMF::EffectAttrbuteMF(EffectData data) : EffectAttrbuteMF(std::move(data), false) {}

EffectAttrbuteMF::EffectAttrbuteMF(EffectData data, bool toMax) : AEffect(std::move(data)), m_toMax(toMax) {
    for (const std::string& entry : m_data.payload) {
        const AttributeModifier mf = GetMFFromString(entry);
        // An entry whose attribute is -1 is left out, and the others still apply.
        if (mf.attribute != -1) m_mfs.push_back(mf);
    }
}

AttributeModifier EffectAttrbuteMF::GetMFFromString(std::string_view text) {
    return AttributeModifiersStatics::FromString(text);
}

void EffectAttrbuteMF::OnAdd(AttributeSet& set) {
    RemainedDuration = Duration();
    SetChanges made{Engine::Ref<AttributeSet>(&set), {}};
    for (const AttributeModifier& mf : m_mfs) {
        const Attribute before = set.GetAttribute(mf.attribute);
        const bool applied = m_toMax ? set.ApplyAttributeMaxValueModifier(mf) : set.ApplyAttributeModifier(mf);
        if (!applied) continue;
        const Attribute after = set.GetAttribute(mf.attribute);
        // If a modifier of 30 lifts a value of 90 only to 100, the record holds 10, and removal
        // leads back to 90 rather than 70.
        made.changes.push_back({mf, after.currentValue - before.currentValue, after.maxValue - before.maxValue});
    }
    // An instant effect is never removed, so only timed ones remember.
    if (HasDuration()) m_made.push_back(std::move(made));
}

void EffectAttrbuteMF::OnRemove(AttributeSet& set) {
    auto it = std::find_if(m_made.begin(), m_made.end(), [&](const SetChanges& s) { return s.set.Get() == &set; });
    // A set that joined after the effect started has no record, so nothing is taken from it.
    if (it == m_made.end()) return;
    constexpr std::int32_t kRules = AttributeModifier::CLAMP | AttributeModifier::ROUND | AttributeModifier::OVERFLOW;
    for (const Change& c : it->changes) {
        AttributeModifier back = c.mf;
        back.type = AttributeModifier::EModifierType::ADD;
        // The recorded difference is already the final amount, so the original clamping and
        // rounding must not shape it again.
        back.flags = c.mf.flags & ~kRules;
        if (c.max != 0) {
            back.value = -c.max;
            set.ApplyAttributeMaxValueModifier(back);
        }
        if (c.current != 0) {
            back.value = -c.current;
            back.flags |= AttributeModifier::OVERFLOW;
            set.ApplyAttributeModifier(back);
        }
    }
    m_made.erase(it);
}

}  // namespace WickerTools
