/*
 * Holds one agent's destination and state flags, and leaves routing and stopping to the NavWorld
 * it joins when enabled. The link is a weak_ptr, so the component may outlive its world; the calls
 * then fall back on the agent's own fields.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavWorld.h"

namespace Engine {

NavMeshAgent::~NavMeshAgent() {
    if (auto w = world_.lock()) w->Remove(*this);
}

void NavMeshAgent::OnEnable() { NavWorld::Current()->Add(*this); }

void NavMeshAgent::OnDisable() {
    if (auto w = world_.lock()) w->Remove(*this);
}

void NavMeshAgent::OnDestroy() {
    if (auto w = world_.lock()) w->Remove(*this);
    // With the link dropped, the destructor has no world left to remove the agent from.
    world_.reset();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    hasPath_ = true;
    arrived_ = false;
    target_ = {target.x, target.y};
    auto w = world_.lock();
    if (!w) {
        // With no world to route in, the request is only recorded, and false tells the caller that
        // nothing is under way.
        routePending_ = true;
        return false;
    }
    w->Route(*this);
    return w->Mesh() != nullptr;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    routePending_ = false;
    arrived_ = false;
    if (auto w = world_.lock()) w->Stop(*this);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    auto w = world_.lock();
    if (!w) return;
    if (stopped)
        w->Stop(*this);
    else if (hasPath_ && !arrived_)
        w->Route(*this);
}

float NavMeshAgent::remainingDistance() const {
    if (auto w = world_.lock()) return w->RemainingDistance(*this);
    // Without a world there is no route to measure, so this is the straight line in x and y.
    if (!hasPath_) return 0.f;
    const Vector3 p = transform().position();
    return Vector2::Distance({p.x, p.y}, target_);
}

bool NavMeshAgent::isOnNavMesh() const {
    auto w = world_.lock();
    return w && w->OnMesh(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    Transform& t = transform();
    t.SetPosition({position.x, position.y, t.position().z});
    auto w = world_.lock();
    return w && w->Warp(*this, {position.x, position.y});
}

}  // namespace Engine
