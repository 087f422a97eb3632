/*
 * Glides one fog object to a chosen preset position. SetPosition stores the target and restarts
 * the timer, and Tick does the moving until the timer passes 1.
 */
#include "battle/FogController.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <string>
#include <utility>

FogController::FogController(Engine::GameObject* fogPoint, std::vector<Engine::Ref<Engine::GameObject>> positions)
    : _fogPoint(fogPoint), _positions(std::move(positions)) {
    Engine::GameObject* fog = _fogPoint.Get();
    Engine::GameObject* first = _positions.empty() ? nullptr : _positions.front().Get();
    if (fog && first) fog->transform().SetPosition(first->transform().position());
}

void FogController::SetPosition(int index) {
    if (index < 0 || index >= static_cast<int>(_positions.size()) || !_positions[static_cast<size_t>(index)].Get()) {
        Engine::Log::Warning("Fog position " + std::to_string(index) + " does not exist", "FogController");
        return;
    }
    // The target is copied, so a marker that moves later isn't followed. A call during a glide
    // starts the new one from wherever the fog is.
    _newPos = _positions[static_cast<size_t>(index)].Get()->transform().position();
    _timer = 0;
    _move = true;
}

void FogController::Tick() {
    if (!_move) return;
    Engine::GameObject* fog = _fogPoint.Get();
    if (!fog) {
        _move = false;
        return;
    }
    _timer += Engine::Time::DeltaTime() * kMoveRate;
    const float f = std::clamp(_timer, 0.f, 1.f);
    const Engine::Vector3 at = fog->transform().position();
    // The fraction applies to the distance still left, not to the whole path, so the fog closes in
    // early. At f = 1 it lands exactly on the target.
    fog->transform().SetPosition(
        {at.x + (_newPos.x - at.x) * f, at.y + (_newPos.y - at.y) * f, at.z + (_newPos.z - at.z) * f});
    if (_timer > 1) _move = false;
}
