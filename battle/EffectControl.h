#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <map>
#include <string>
#include <vector>

// The timed effects on a unit ("Speed", "Stun"). Each effect holds modifiers
// with their own end times (kNever for constant ones); the effect's handler
// hears when it starts, gains a modifier, loses one and ends. Expiry runs in
// fixed steps on scaled time. Adding a modifier value the effect already
// holds only extends that entry to the later end and calls no handler.
class EffectControl : public Engine::Component {
public:
    static constexpr float kNever = 3.4028235e38f;

    enum class EffectTrigger { Added = 0, NewModifier = 1, ModifierExpired = 2, Removed = 3 };

    struct EffectDescriptor {
        std::string name;
        Engine::Ref<Engine::GameObject> fx;
        std::map<float, float> effects;  // modifier -> end time
    };

    std::vector<EffectDescriptor> effectList;

    void AddEffect(const std::string& effectName, float modifier, float duration, const std::string& fxPrefab = {});
    void AddConstantEffect(const std::string& effectName, float modifier, const std::string& fxPrefab = {});
    bool RemoveConstantEffect(const std::string& effectName, float modifier);
    bool RemoveEffects(const std::string& effectName);
    bool HasActiveEffect(const std::string& effectName) const;

    void FixedUpdate() override;

    // Handlers, by effect name.
    void Speed(EffectTrigger trigger, float modifier);
    void Stun(EffectTrigger trigger, float modifier);

private:
    bool Handle(const std::string& name, EffectTrigger trigger, float modifier);
    static bool Known(const std::string& name);
};
