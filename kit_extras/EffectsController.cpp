/*
 * Runs effects on a group of attribute sets. Activating one creates it, calls its Activate and
 * queues it; Tick then starts or merges the queued effects, ages the running ones and takes off
 * those that have expired or were asked to go. BeginPlay must come first, because Tick does
 * nothing until it has made the effect list.
 */
#include "kit_extras/EffectsController.h"

#include "kit_extras/AttributeSet.h"
#include "kit_extras/EffectSpawnObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace WickerTools {

void EffectsController::BeginPlay(const EffectsConfig* config, const std::vector<AttributeSet*>& sets) {
    m_config = config;
    m_attribSets = std::make_unique<std::vector<Engine::Ref<AttributeSet>>>();
    for (AttributeSet* s : sets) AddNewSet(s);
    m_effects = std::make_unique<std::vector<EffectPtr>>();
    m_add.clear();
    m_remove.clear();
    gameObject().SetActive(true);
}

void EffectsController::AddNewSet(AttributeSet* set) {
    if (!m_attribSets || !set) return;
    // A set listed twice would receive every effect twice.
    for (const auto& s : *m_attribSets)
        if (s.Get() == set) return;
    m_attribSets->emplace_back(set);
}

void EffectsController::RemoveSetFromList(AttributeSet* set) {
    if (!m_attribSets) return;
    std::erase_if(*m_attribSets, [set](const Engine::Ref<AttributeSet>& s) { return s.Get() == set; });
}

void EffectsController::ActivateEffect(Engine::GameObject* instigator, const std::string& effectId) {
    Enqueue(EffectStatics::Implementation(effectId, m_config), instigator);
}

void EffectsController::ActivateEffect(Engine::GameObject* instigator, const EffectData* data) {
    Enqueue(EffectStatics::Implementation(data), instigator);
}

void EffectsController::Enqueue(EffectPtr effect, Engine::GameObject* instigator) {
    if (!effect) return;
    // Activate runs at the call, while changes to the sets wait for Tick. Activating an effect
    // that is already running therefore still runs Activate.
    effect->Activate(instigator);
    m_add.push_back(std::move(effect));
}

AEffect* EffectsController::GetEffect(const std::string& id) const {
    if (id.empty() || !m_effects) return nullptr;
    for (const EffectPtr& e : *m_effects)
        if (e->Id() == id) return e.get();
    return nullptr;
}

void EffectsController::RemoveEffectById(const std::string& id) {
    if (!id.empty() && m_effects)
        for (const EffectPtr& e : *m_effects)
            if (e->Id() == id) {
                // The request only joins the queue that Tick empties, and joins it once, so that
                // OnRemove and the event do not run twice.
                if (std::find(m_remove.begin(), m_remove.end(), e) == m_remove.end()) m_remove.push_back(e);
                return;
            }
    Engine::Log::Error("Unable to remove effect with id: " + id + " -> There is no such effect!");
}

// Skips sets that no longer exist. Callers loop over this separate list, so adding or removing a
// set meanwhile does not disturb their loop.
std::vector<AttributeSet*> EffectsController::LiveSets() const {
    std::vector<AttributeSet*> out;
    if (m_attribSets)
        for (const auto& s : *m_attribSets)
            if (AttributeSet* live = s.Get()) out.push_back(live);
    return out;
}

void EffectsController::Tick(float deltaTime) {
    if (!m_effects) return;
    if (!m_add.empty()) {
        std::vector<EffectPtr> adding;
        // Swapped out so that an effect activated by a handler below lands in the emptied m_add
        // and starts in the next Tick, instead of growing the list being walked.
        adding.swap(m_add);
        for (EffectPtr& effect : adding) {
            if (AEffect* running = GetEffect(effect->Id())) {
                // The second effect only lends its duration; its OnAdd is not called, so modifiers
                // of the same id do not stack.
                running->AddDuration(effect->Duration());
            } else {
                for (AttributeSet* set : LiveSets()) effect->OnAdd(*set);
                // An instant effect changes the sets but is not listed, so it is neither aged nor
                // undone.
                if (effect->HasDuration()) m_effects->push_back(effect);
            }
            e_onEffectAdd(*effect);
        }
    }
    for (const EffectPtr& e : *m_effects) {
        e->Tick(deltaTime);
        if (e->RemainedDuration <= 0 && std::find(m_remove.begin(), m_remove.end(), e) == m_remove.end())
            m_remove.push_back(e);
    }
    if (!m_remove.empty()) {
        std::vector<EffectPtr> removing;
        removing.swap(m_remove);
        for (EffectPtr& effect : removing) {
            for (AttributeSet* set : LiveSets()) effect->OnRemove(*set);
            // The local list still shares ownership, so the effect stays alive for the event after
            // leaving m_effects.
            std::erase(*m_effects, effect);
            e_onEffectRemove(*effect);
        }
    }
}

void EffectsController::EndPlay() {
    // The lists are emptied without calling OnRemove, so what running effects changed stays in the
    // sets.
    if (m_attribSets) m_attribSets->clear();
    if (m_effects) m_effects->clear();
    gameObject().SetActive(false);
}

void EffectsController::Update() { Tick(Engine::Time::DeltaTime()); }

}  // namespace WickerTools
