#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace Engine {

class NavWorld;

// Moves its object over the runtime's navigation mesh. Every agent of a
// runtime is one member of the world's crowd and moves in the fixed step
// (steering round walls and other agents); the object's x and y follow it,
// z is kept. The destination reads back exactly as set; the agent walks to
// it, or to the nearest reachable point when it is off the mesh or cut off
// (said once in the log), and stops within stoppingDistance. Moving the
// object from outside places the agent there at the next step.
class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 120.f;  // kept for callers; the 2D agent never rotates
    float stoppingDistance = 0.1f;
    float radius = 0.1f;
    bool avoidOthers = true;
    // Always off in 2D; kept so callers can switch them as they expect.
    bool updateRotation = false;
    bool updateUpAxis = false;

    Vector3 destination() const { return destination_; }
    // False (the destination kept) when there is no mesh to walk on yet; the
    // agent then sets off once a mesh is baked.
    bool SetDestination(Vector3 target);
    void ResetPath();
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    // Distance left along the path; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const { return {velocity_.x, velocity_.y, 0}; }
    // True once within stoppingDistance of the end of its path.
    bool arrived() const { return arrived_; }
    // The point the agent actually walks to.
    Vector2 steeringTarget() const { return target_; }
    bool isOnNavMesh() const;
    // Places the agent at once (snapped to the mesh) and keeps its destination.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavWorld;

    Vector3 destination_;
    Vector2 target_;
    Vector2 velocity_;
    Vector2 lastWritten_;
    bool hasPath_ = false;
    bool routePending_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    bool written_ = false;
    bool hasLoggedTarget_ = false;
    Vector3 loggedTarget_;
    int crowdIndex_ = -1;
    std::weak_ptr<NavWorld> world_;
};

}  // namespace Engine
