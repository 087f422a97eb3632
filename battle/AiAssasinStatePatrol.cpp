/*
 * Picks a slot in the first fixed step, starts the walk there and lets WalkStep advance it in each
 * step. _slotPosition and moveToPosition carry the walk: FixedUpdate sets them once, guarded by
 * _isSet, and EndOfPath sets them again for a new destination.
 */
#include "battle/AiAssasinStatePatrol.h"

#include "battle/NavigationProvider.h"
#include "battle/PositionProvider.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace {
Engine::Vector2 Plane(const Engine::Transform& t) { return t.position(); }
}  // namespace

void AiAssasinStatePatrol::Show(bool on) {
    if (unitInfo) unitInfo->SetActive(on);
    if (hpCanvas) hpCanvas->SetActive(on);
}

void AiAssasinStatePatrol::OnStateEnter(AiState*, AiState*) { Show(false); }

void AiAssasinStatePatrol::FixedUpdate() {
    if (!_isSet) {
        PositionProvider* provider = _positionProvider.Get();
        // With no provider the slot is the place where the unit already stands.
        _slotPosition = provider ? Engine::Vector2(provider->GetPosition(&gameObject())) : Plane(transform());
        if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->Warp(transform().position());
        SendAgent(_slotPosition);
        _isSet = moveToPosition = true;
        if (Armature()) {
            PlayFirstOf({animName});
            Engine::Log::Info("run", gameObject().Name());
        }
    }
    WalkStep();
}

void AiAssasinStatePatrol::Arrived() {
    if (_attackCollider) Engine::Log::Info("_attackCollider", gameObject().Name());
    Show(true);
}

void AiAssasinStatePatrol::EndOfPath() {
    // The provider goes before the patrol waypoint. With neither, _slotPosition keeps its value
    // and the unit is sent there again.
    if (PositionProvider* provider = _positionProvider.Get()) {
        _slotPosition = provider->GetPosition(&gameObject());
    } else if (const NavigationProvider* nav = NavigationProvider::instance.Get()) {
        _slotPosition = nav->PatrolWaypoint();
    }
    SendAgent(_slotPosition);
    moveToPosition = true;
}
