/*
 * Chooses a ring of slots for a unit and passes the request on to it. Need only asks and takes
 * nothing, while GetPosition takes a slot without repeating Need's checks, so callers ask Need
 * first. The ring is worked out anew on each call, so a unit must still count as the same kind
 * when it is freed.
 */
#include "battle/PositionProvider.h"

#include "battle/AttackMelee.h"
#include "battle/DefendersSpawner.h"
#include "battle/Spawner.h"
#include "platform/core/GameObject.h"

PositionHolder* PositionProvider::HolderFor(const Engine::GameObject* unit) const {
    const bool melee = unit && unit->GetComponentInChildren<AttackMelee>(true);
    // A null unit falls through to the ranged ring.
    return melee ? _melePositionHolder.Get() : _rangePositionHolder.Get();
}

bool PositionProvider::Need(const Engine::GameObject* unit) const {
    if (const Engine::GameObject* obstacle = _obstacle.Get(); obstacle && obstacle->activeInHierarchy()) return false;
    if (const Spawner* spawner = _spawner.Get(); spawner && !spawner->IsAllowed(unit)) return false;
    const PositionHolder* holder = HolderFor(unit);
    return holder && holder->HasFreePosition();
}

Engine::Vector3 PositionProvider::GetPosition(Engine::GameObject* unit) {
    PositionHolder* holder = HolderFor(unit);
    return holder ? holder->GetFreePosition(unit) : Engine::Vector3{0, -2.5f, 0};
}

void PositionProvider::Free(const Engine::GameObject* unit) {
    if (PositionHolder* holder = HolderFor(unit)) holder->Free(unit);
}

Engine::Vector3 PositionProvider::GetPositionRound() {
    const PositionHolder* holder = _rangePositionHolder.Get();
    if (!holder || holder->Slots().empty()) return {};
    const auto& slots = holder->Slots();
    if (round < 0) round = 0;
    // Wrapped before use, since the list may have shrunk since the last call: with 3 slots, round
    // 3 picks slot 0.
    round %= static_cast<int>(slots.size());
    Engine::Vector3 result;
    const Engine::GameObject* pick = slots[static_cast<std::size_t>(round)].Get();
    if (pick && pick->activeInHierarchy()) {
        result = pick->transform().position();
    } else {
        // There is no early exit, so the last shown slot wins.
        for (const auto& slot : slots)
            if (const Engine::GameObject* s = slot.Get(); s && s->activeInHierarchy())
                result = s->transform().position();
    }
    ++round;
    return result;
}

bool PositionProvider::HoldsEmptiedHut() const {
    const auto* hut = gameObject().GetComponent<DefendersSpawner>();
    return hut && hut->Destroyed();
}
