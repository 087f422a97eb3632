/*
 * Walks a unit over the navigation mesh, either along waypoints or straight to a chosen slot.
 * Entry gives back the old slot, then sends the agent to the held waypoint, or lets ChooseSlot
 * pick a target and set moveToPosition. WalkStep runs per update: it turns the sprite, handles
 * slot arrival once, and goes from waypoint to waypoint until NextOnPath finds none, when
 * EndOfPath decides what follows. The flags finished and moveToPosition keep slot arrival apart
 * from the waypoint walk.
 */
#include "battle/AiStatePatrol.h"

#include "battle/AiBehavior.h"
#include "battle/AiStateIdle.h"
#include "battle/DamageTaker.h"
#include "battle/NavAgent.h"
#include "battle/NavigationProvider.h"
#include "battle/Pathway.h"
#include "battle/PositionProvider.h"
#include "battle/Waypoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"

#include <cmath>

namespace {
constexpr float kArrived = 0.1f;
constexpr float kWaypointReached = 0.2f;
constexpr float kNear = 0.8f;
constexpr float kStill = 1e-5f;
constexpr float kSameSq = 1e-10f;

Engine::Vector2 Plane(const Engine::Transform& t) { return t.position(); }
}  // namespace

void AiStatePatrol::Awake() {
    AiState::Awake();
    _navMeshAgent = gameObject().GetComponentInChildren<Engine::NavMeshAgent>(true);
    // Facing is set through the sign of the x scale, so the agent must not drive rotation as well.
    if (_navMeshAgent) _navMeshAgent->updateRotation = _navMeshAgent->updateUpAxis = false;
}

bool AiStatePatrol::IsNear() const { return Engine::Vector2::Distance(Plane(transform()), _slotPosition) < kNear; }

bool AiStatePatrol::IsGoingHome() const {
    const NavigationProvider* nav = NavigationProvider::instance.Get();
    if (!_navMeshAgent || !nav || !nav->Home) return false;
    // Compares the agent's target, not the unit's position, so it can stay true after the unit has
    // reached Home.
    const Engine::Vector2 d = Engine::Vector2(_navMeshAgent->destination()) - Plane(nav->Home->transform());
    return d.x * d.x + d.y * d.y < kSameSq;
}

void AiStatePatrol::SetSpriteDirection(Engine::Vector2 direction) {
    Engine::Vector3 scale = transform().localScale();
    // An x of exactly 0.1 meets neither test and keeps the present facing; zero or a negative x
    // faces left.
    if (direction.x > 0.1f && scale.x < 0)
        scale.x = std::abs(scale.x);
    else if (direction.x < 0.1f && scale.x > 0)
        scale.x = -std::abs(scale.x);
    transform().SetLocalScale(scale);
}

void AiStatePatrol::SetAttackZone(bool on) {
    if (Engine::Collider2D* zone = _attackCollider.Get()) zone->SetEnabled(on);
}

void AiStatePatrol::SendAgent(Engine::Vector2 to) {
    if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetDestination({to.x, to.y, 0});
}

// A slot at the marked hut; without one home when hurt, else a patrol point.
void AiStatePatrol::ChooseSlot() {
    NavigationProvider* nav = NavigationProvider::instance.Get();
    _positionProvider = nav ? nav->GetPositionProvider(&gameObject(), isTax) : nullptr;
    // The fallback target is the unit's own position, as when there is no navigation provider or a
    // hurt unit has no Home; the next step then counts as arrival, the distance being 0.
    Engine::Vector2 slot = Plane(transform());
    if (PositionProvider* provider = _positionProvider.Get()) {
        slot = isTax ? provider->GetPositionRound() : provider->GetPosition(&gameObject());
    } else if (nav) {
        auto* taker = GetComponent<DamageTaker>();
        if (taker && taker->currentHitpoints < taker->hitpoints) {
            if (nav->Home) slot = Plane(nav->Home->transform());
        } else {
            slot = nav->PatrolWaypointFor(gameObject());
        }
    }
    _slotPosition = slot;
    SendAgent(_slotPosition);
    moveToPosition = true;
}

Waypoint* AiStatePatrol::NextOnPath() const {
    const Pathway* p = path.Get();
    const Waypoint* current = destination ? destination->GetComponent<Waypoint>() : nullptr;
    return p && current ? p->GetNextWaypoint(current, loop) : nullptr;
}

void AiStatePatrol::OnStateEnter(AiState*, AiState*) {
    finished = false;
    moveToPosition = false;
    // Free the old slot before ChooseSlot asks again, so that a hut with a single slot can give it
    // back to the same unit.
    if (PositionProvider* provider = _positionProvider.Get()) provider->Free(&gameObject());
    _positionProvider.Reset();
    if (NavigationProvider* nav = NavigationProvider::instance.Get()) nav->FreeWaitingPlace(gameObject());
    SetAttackZone(false);
    // The scene is searched once per unit: entries are frequent, paths are rare.
    if (!path && !_pathSearched) {
        path = Engine::Runtime::Current().FindObjectOfType<Pathway>();
        _pathSearched = true;
    }
    // Of the two branches only ChooseSlot sets moveToPosition, so a waypoint walk skips the slot
    // arrival in WalkStep.
    if (!destination)
        ChooseSlot();
    else
        SendAgent(Plane(destination->transform()));
    if (auto* mover = GetComponent<NavAgent>()) mover->move = mover->turn = true;
    PlayFirstOf({animName});
    SetAnimTrigger("Move", "move");
}

void AiStatePatrol::OnStateExit(AiState*, AiState*) {
    if (auto* mover = GetComponent<NavAgent>()) mover->move = mover->turn = false;
}

Engine::Vector2 AiStatePatrol::AgentVelocity(float& speed) const {
    const Engine::Vector2 velocity = _navMeshAgent ? Engine::Vector2(_navMeshAgent->velocity()) : Engine::Vector2{};
    speed = velocity.Magnitude();
    return velocity;
}

void AiStatePatrol::Update() { WalkStep(); }

void AiStatePatrol::WalkStep() {
    float speed = 0;
    const Engine::Vector2 velocity = AgentVelocity(speed);
    // Dividing by speed makes the 0.1 limit in SetSpriteDirection a matter of heading: velocity
    // (0.05, 0) becomes (1, 0) and faces right.
    if (moveToPosition) SetSpriteDirection(speed > kStill ? velocity / speed : Engine::Vector2{});
    if (!finished) SetAttackZone(false);
    // The agent stops within its stopping distance of the slot, or at the
    // nearest reachable point when the slot lies off the walkable area: either
    // counts as arrived, or a unit could stand short of its slot for good.
    const Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // The destination must equal the slot, as arrived() could still refer to an earlier target.
    const bool reached = Engine::Vector2::Distance(Plane(transform()), _slotPosition) < kArrived ||
                         (agent && agent->arrived() && Engine::Vector2(agent->destination()) == _slotPosition);
    if (reached && !finished && moveToPosition) {
        // Without a zone the unit stays in this state and only Arrived runs.
        if (_attackCollider) {
            if (aiBehavior) aiBehavior->ChangeState(aiBehavior->StateOf<AiStateIdle>());
            SetAttackZone(true);
        }
        Arrived();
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
    // Clear both before EndOfPath, whose default picks a slot: finished must be false for the
    // arrival there to count.
    destination.Reset();
    finished = false;
    EndOfPath();
}
