/*
 * Keeps timed and constant effects on a game object and applies them to its movement and AI. Each
 * effect name has one descriptor, which maps modifiers to end times. AddEffect applies a change
 * through Handle, and FixedUpdate undoes it after the end time; the Remove methods only move end
 * times, so nothing is undone before the next FixedUpdate at the earliest.
 */
#include "battle/EffectControl.h"

#include "battle/AiBehavior.h"
#include "battle/NavAgent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace {

float Now() { return static_cast<float>(Engine::Time::Now()); }

// Stores any endless duration as exactly kNever, which the equality tests below depend on.
float EndTime(float duration) { return duration >= EffectControl::kNever ? EffectControl::kNever : Now() + duration; }

}  // namespace

bool EffectControl::Known(const std::string& name) { return name == "Speed" || name == "Stun"; }

bool EffectControl::Handle(const std::string& name, EffectTrigger trigger, float modifier) {
    if (name == "Speed") {
        Speed(trigger, modifier);
        return true;
    }
    if (name == "Stun") {
        Stun(trigger, modifier);
        return true;
    }
    return false;
}

void EffectControl::AddEffect(const std::string& effectName, float modifier, float duration,
                              const std::string& fxPrefab) {
    if (!Known(effectName)) {
        Engine::Log::Error("Unknown effect - " + effectName, gameObject().Name());
        return;
    }
    const float end = EndTime(duration);
    auto it = std::find_if(effectList.begin(), effectList.end(),
                           [&](const EffectDescriptor& d) { return d.name == effectName; });
    EffectTrigger trigger = EffectTrigger::Added;
    if (it != effectList.end()) {
        auto held = it->effects.find(modifier);
        if (held != it->effects.end()) {
            // The same modifier is not applied twice; it only lasts longer. An end of 10 becomes
            // 12 if the new one is 12, and stays 10 if it is 8.
            held->second = std::max(held->second, end);
            return;
        }
        it->effects.emplace(modifier, end);
        trigger = EffectTrigger::NewModifier;
    } else {
        EffectDescriptor descriptor{effectName, {}, {{modifier, end}}};
        // Made with the first modifier only; one visual serves the whole effect until its
        // descriptor goes.
        if (!fxPrefab.empty()) descriptor.fx = Engine::Runtime::Current().Instantiate(fxPrefab, &transform());
        effectList.push_back(std::move(descriptor));
    }
    Handle(effectName, trigger, modifier);
}

void EffectControl::AddConstantEffect(const std::string& effectName, float modifier, const std::string& fxPrefab) {
    AddEffect(effectName, modifier, kNever, fxPrefab);
}

bool EffectControl::RemoveConstantEffect(const std::string& effectName, float modifier) {
    bool changed = false;
    for (auto& d : effectList) {
        if (d.name != effectName) continue;
        auto it = d.effects.find(modifier);
        // Timed entries with the same modifier are left to run out by themselves.
        if (it != d.effects.end() && it->second == kNever) {
            it->second = Now();
            changed = true;
        }
    }
    return changed;
}

bool EffectControl::RemoveEffects(const std::string& effectName) {
    for (auto& d : effectList) {
        if (d.name != effectName) continue;
        // Ends constant entries as well as timed ones.
        for (auto& entry : d.effects) entry.second = Now();
        return true;
    }
    return false;
}

// Stays true for an ended effect until FixedUpdate drops its descriptor.
bool EffectControl::HasActiveEffect(const std::string& effectName) const {
    return std::any_of(effectList.begin(), effectList.end(),
                       [&](const EffectDescriptor& d) { return d.name == effectName; });
}

void EffectControl::FixedUpdate() {
    if (effectList.empty()) return;
    const float now = Now();
    std::vector<size_t> ended;
    // Handlers may add effects, so descriptors are looked up by index.
    for (size_t i = 0; i < effectList.size(); ++i) {
        // Gathered first, so that no handler runs while the map is being walked.
        std::vector<float> expired;
        for (const auto& [modifier, end] : effectList[i].effects)
            if (end != kNever && end < now) expired.push_back(modifier);
        if (expired.empty()) continue;
        // Copied, because a handler that adds an effect can move the descriptors in memory.
        const std::string name = effectList[i].name;
        for (float modifier : expired) Handle(name, EffectTrigger::ModifierExpired, modifier);
        for (float modifier : expired) effectList[i].effects.erase(modifier);
        // The last modifier to go triggers both ModifierExpired and, once, Removed.
        if (effectList[i].effects.empty()) {
            Handle(name, EffectTrigger::Removed, 0);
            ended.push_back(i);
        }
    }
    // Erases from the back so the remaining indices stay right: with 1 and 3, removing 1 first
    // would shift 3.
    for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
        if (Engine::GameObject* fx = effectList[*it].fx.Get()) Engine::Object::Destroy(fx);
        effectList.erase(effectList.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

void EffectControl::Speed(EffectTrigger trigger, float modifier) {
    NavAgent* mover = GetComponent<NavAgent>();
    if (!mover) return;
    // A modifier of 0.5 multiplies the speed by 1.5 and later divides by the same factor, so
    // several modifiers can end in any order.
    const float f = modifier + 1;
    if (trigger == EffectTrigger::Added || trigger == EffectTrigger::NewModifier) mover->speed *= f;
    if (trigger == EffectTrigger::ModifierExpired) mover->speed /= f;
}

void EffectControl::Stun(EffectTrigger trigger, float) {
    // Further modifiers are ignored, so overlapping stuns hold until the last one ends.
    if (trigger != EffectTrigger::Added && trigger != EffectTrigger::Removed) return;
    const bool on = trigger == EffectTrigger::Removed;
    if (auto* ai = GetComponent<AiBehavior>()) ai->SetEnabled(on);
    if (auto* mover = GetComponent<NavAgent>()) mover->SetEnabled(on);
}
