#pragma once

#include "kit_extras/AEffect.h"
#include "kit_extras/AttributeModifier.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace WickerTools {

// Changes attributes with the modifiers parsed from its payload while it
// runs. Each set's change is measured when it is made, and OnRemove takes
// back exactly that change (of the current value and of the maximum), so a
// clamped or rounded modifier is undone to the value it started from.
// EffectAttributeMaxValueMF does the same to maxima.
class EffectAttrbuteMF : public AEffect {
public:
    explicit EffectAttrbuteMF(EffectData data);

    static AttributeModifier GetMFFromString(std::string_view text);
    const std::vector<AttributeModifier>& Modifiers() const { return m_mfs; }

    void OnAdd(AttributeSet& set) override;
    void OnRemove(AttributeSet& set) override;

protected:
    EffectAttrbuteMF(EffectData data, bool toMax);

private:
    struct Change {
        AttributeModifier mf;
        float current = 0;
        float max = 0;
    };
    struct SetChanges {
        Engine::Ref<AttributeSet> set;
        std::vector<Change> changes;
    };

    std::vector<AttributeModifier> m_mfs;
    std::vector<SetChanges> m_made;
    bool m_toMax = false;
};

class EffectAttributeMaxValueMF : public EffectAttrbuteMF {
public:
    explicit EffectAttributeMaxValueMF(EffectData data) : EffectAttrbuteMF(std::move(data), true) {}
};

}  // namespace WickerTools
