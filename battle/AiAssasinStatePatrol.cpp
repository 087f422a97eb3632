#include "battle/AiAssasinStatePatrol.h"

#include "battle/AiBehavior.h"
#include "battle/AiStateIdle.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionProvider.h"
#include "battle/Waypoint.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kArrived = 0.1f;
constexpr float kWaypointReached = 0.2f;
constexpr float kStill = 1e-5f;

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
        _slotPosition = provider ? Engine::Vector2(provider->GetPosition(&gameObject())) : Plane(transform());
        if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->Warp(transform().position());
        SendAgent(_slotPosition);
        _isSet = moveToPosition = true;
        if (Armature()) {
            PlayFirstOf({animName});
            Engine::Log::Info("run", gameObject().Name());
        }
    }
    float speed = 0;
    const Engine::Vector2 velocity = AgentVelocity(speed);
    if (moveToPosition) SetSpriteDirection(speed > kStill ? velocity / speed : Engine::Vector2{});
    if (!finished) SetAttackZone(false);
    if (Engine::Vector2::Distance(Plane(transform()), _slotPosition) < kArrived && !finished && moveToPosition) {
        if (_attackCollider) {
            if (aiBehavior) aiBehavior->ChangeState(aiBehavior->StateOf<AiStateIdle>());
            SetAttackZone(true);
            Engine::Log::Info("_attackCollider", gameObject().Name());
        }
        Show(true);
        finished = true;
    }
    if (!destination) return;
    SetAttackZone(false);
    if (speed > 0) SetSpriteDirection(velocity);
    const Engine::Vector2 waypoint = Plane(destination->transform());
    if (Engine::Vector2::Distance(Plane(transform()), waypoint) >= kWaypointReached) return;
    SetSpriteDirection(waypoint - Plane(transform()));
    if (Waypoint* next = NextOnPath()) {
        destination = &next->gameObject();
        SendAgent(Plane(next->transform()));
        return;
    }
    destination.Reset();
    finished = false;
    if (PositionProvider* provider = _positionProvider.Get()) {
        _slotPosition = provider->GetPosition(&gameObject());
    } else if (const NavigationProvider* nav = NavigationProvider::instance.Get()) {
        _slotPosition = nav->PatrolWaypoint();
    }
    SendAgent(_slotPosition);
    moveToPosition = true;
}
