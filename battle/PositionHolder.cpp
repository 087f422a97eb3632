/*
 * Matches units to slots through two parallel lists, where entry i of the occupancy belongs to
 * slot i.
 */
#include "battle/PositionHolder.h"

#include "platform/core/GameObject.h"

void PositionHolder::OnEnable() { _heroes.assign(_slots.size(), {}); }

bool PositionHolder::HasFreePosition() const {
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (i >= _heroes.size() || !_heroes[i].Get()) return true;
    return false;
}

Engine::Vector3 PositionHolder::GetFreePosition(Engine::GameObject* unit) {
    // Covers slots added since enabling, as the loop below indexes the occupancy by slot number.
    if (_heroes.size() < _slots.size()) _heroes.resize(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Engine::GameObject* slot = _slots[i].Get();
        if (_heroes[i].Get() || !slot || !slot->activeInHierarchy()) continue;
        _heroes[i] = unit;
        return slot->transform().position();
    }
    return _defPos;
}

// Goes through the whole list, because a unit that asked for a position twice holds two slots.
void PositionHolder::Free(const Engine::GameObject* unit) {
    for (auto& held : _heroes)
        if (held.Get() == unit) held = nullptr;
}
