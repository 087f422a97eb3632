#pragma once

#include "battle/AiState.h"
#include "platform/core/Math.h"

#include <string>

namespace Engine {
class Collider2D;
class NavMeshAgent;
}  // namespace Engine
class Pathway;
class PositionProvider;
class Waypoint;

// A hero's or tax worker's walk on the navigation mesh: to a free slot at
// the marked hut, home when hurt, else a patrol point, or along a path of
// waypoints from `destination` on (the scene's first path when none is set).
// The attack zone stays off while walking; on arrival the unit goes idle and
// the zone comes on. The slot is held until the next entry frees it.
class AiStatePatrol : public AiState {
public:
    Engine::Ref<Pathway> path;
    bool loop = false;
    Engine::Ref<Engine::GameObject> destination;  // a waypoint, normally empty
    Engine::Ref<Engine::Collider2D> _attackCollider;
    Engine::Vector2 _slotPosition;
    bool finished = false;
    bool moveToPosition = false;
    bool isTax = false;
    std::string animName = "run";
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    Engine::Ref<PositionProvider> _positionProvider;

    bool IsNear() const;
    bool IsGoingHome() const;
    // Faces right when direction.x > 0.1, else left.
    void SetSpriteDirection(Engine::Vector2 direction);

    void Awake() override;
    void OnStateEnter(AiState* previousState, AiState* newState) override;
    void OnStateExit(AiState* previousState, AiState* newState) override;
    void Update() override;

protected:
    // One step of the walk: faces the way it goes, at its slot goes idle with
    // the attack zone on (then Arrived), and follows the path from the held
    // waypoint; at the path's end EndOfPath picks where to go.
    void WalkStep();
    virtual void Arrived() {}
    virtual void EndOfPath() { ChooseSlot(); }
    void ChooseSlot();
    // The path's waypoint after the held `destination`, or nothing.
    Waypoint* NextOnPath() const;
    void SendAgent(Engine::Vector2 to);
    void SetAttackZone(bool on);
    // The agent's velocity and its length.
    Engine::Vector2 AgentVelocity(float& speed) const;

private:
    bool _pathSearched = false;
};
