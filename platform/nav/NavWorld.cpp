/*
 * Moves navigation agents over the current mesh with a Detour crowd, one world per runtime, and
 * writes the results back to their objects. An agent holds a crowd index, -1 while it has no slot;
 * a new mesh or a larger crowd voids the indices and places the agents again. Route searches the
 * mesh itself and hands the finished corridor to the crowd, and Arrive ends the trip. The
 * fixed-step hook drives Step, which picks up outside moves and pending routes, updates the crowd,
 * then copies positions out and tests for arrival.
 */
#include "platform/nav/NavWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Engine {
namespace {

constexpr int kMinCapacity = 64;
// The crowd's corridors hold this many polygons.
constexpr int kCorridorPolys = 255;
// An object moved further than this since the agent last placed it was moved from outside.
constexpr float kMovedFromOutside = 1e-4f;

// Detour's ground plane is XZ with y up, so the game's y goes into the third component and the
// height stays 0.
void ToRc(Vector2 p, float* out) {
    out[0] = p.x;
    out[1] = 0.f;
    out[2] = p.y;
}
Vector2 FromRc(const float* p) { return {p[0], p[2]}; }

// The weak pointers let a world die with its runtime; the raw runtime pointers serve only for
// comparison.
std::vector<std::pair<Runtime*, std::weak_ptr<NavWorld>>>& Registry() {
    // Never destroyed: agents of a static runtime may leave during exit.
    static auto* worlds = new std::vector<std::pair<Runtime*, std::weak_ptr<NavWorld>>>();
    return *worlds;
}

std::string PointText(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.f);
    p.height = 1.f;
    p.maxAcceleration = std::max(a.acceleration, 0.f);
    p.maxSpeed = std::max(a.speed, 0.f);
    // Both ranges grow with the radius: 0.5 gives 2 and 15. The lower bounds keep them above zero
    // for an agent of radius 0.
    p.collisionQueryRange = std::max(p.radius * 4.f, 0.1f);
    p.pathOptimizationRange = std::max(p.radius * 30.f, 0.5f);
    p.separationWeight = a.avoidOthers ? 2.f : 0.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // No velocity sampling: it keeps a radius from walls the bake has already
    // kept clear, so goals on the mesh's edge could never be reached. Agents
    // part by separation and the crowd's collision pass.
    if (a.avoidOthers) p.updateFlags |= DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// The crowd moves vel towards nvel by no more than the acceleration allows, so all three are
// cleared to halt at once instead of gliding on.
void StandStill(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
}

}  // namespace

struct NavWorld::Impl {
    Runtime& runtime;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    // Counts the occupied slots, in step with addAgent and removeAgent; Place and Add compare it
    // with capacity.
    int members = 0;
    explicit Impl(Runtime& rt) : runtime(rt) {}
    ~Impl() { dtFreeCrowd(crowd); }
};

std::shared_ptr<NavWorld> NavWorld::For(Runtime& runtime, bool create) {
    auto& worlds = Registry();
    // Clearing dead entries first also keeps a new runtime at a reused address from matching the
    // entry of an old one.
    std::erase_if(worlds, [](auto& w) { return w.second.expired(); });
    for (auto& [rt, world] : worlds)
        if (rt == &runtime) return world.lock();
    if (!create) return nullptr;
    auto world = std::make_shared<NavWorld>(runtime);
    worlds.emplace_back(&runtime, world);
    // The hook owns the world: it goes when the runtime does.
    runtime.AddFixedStepHook([world, &runtime] { world->Step(runtime.time().fixedDeltaTime); });
    return world;
}

std::shared_ptr<NavWorld> NavWorld::Current() { return For(Runtime::Current(), true); }

NavWorld::NavWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

NavWorld::~NavWorld() {
    // Agents can outlive the world, and their indices mean nothing once its crowd is freed.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
}

// The crowd is tied to the mesh it was made for, so it goes with the old one. With a null mesh the
// agents stay registered without a slot until the next mesh places them.
void NavWorld::SetMesh(std::shared_ptr<NavMeshData> mesh) {
    mesh_ = std::move(mesh);
    dtFreeCrowd(impl_->crowd);
    impl_->crowd = nullptr;
    impl_->capacity = 0;
    impl_->members = 0;
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    // Leaves room to grow: 10 agents get 64 slots, 50 get 100.
    if (mesh_) Rebuild(std::max(kMinCapacity, static_cast<int>(agents_.size()) * 2));
}

void NavWorld::Rebuild(int capacity) {
    dtCrowd* next = dtAllocCrowd();
    float maxRadius = 0.1f;
    for (NavMeshAgent* a : agents_) maxRadius = std::max(maxRadius, a->radius);
    // The old crowd is freed only after the new one is ready, so a failure here leaves the
    // existing crowd and its indices in use.
    if (!next || !next->init(capacity, maxRadius, mesh_->DetourMesh())) {
        dtFreeCrowd(next);
        Log::Error("Navigation: the crowd could not be made");
        return;
    }
    // Low-cost sampling: the avoidance cost per agent stays flat with crowd size.
    dtObstacleAvoidanceParams avoid = *next->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    next->setObstacleAvoidanceParams(0, &avoid);
    dtFreeCrowd(impl_->crowd);
    impl_->crowd = next;
    impl_->capacity = capacity;
    impl_->members = 0;
    // Old indices point into the freed crowd; an agent that Place then turns down must be left at
    // -1, not at a stale slot.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    for (NavMeshAgent* a : agents_) {
        const Vector3 p = a->transform().position();
        Place(*a, {p.x, p.y});
    }
}

void NavWorld::Add(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.world_ = weak_from_this();
    // No position has been written in this world yet, so the outside-move check has nothing to
    // compare with until Place runs.
    agent.written_ = false;
    if (!mesh_) return;
    // A full crowd is made again twice as large, with every agent in it.
    if (!impl_->crowd || impl_->members >= impl_->capacity) {
        // The capacity goes from 64 to 128, or from 0 to 64 when there is no crowd. The agent is
        // already in agents_, so Rebuild places it; a second Place would take another slot.
        Rebuild(std::max(kMinCapacity, impl_->capacity * 2));
        return;
    }
    const Vector3 p = agent.transform().position();
    Place(agent, {p.x, p.y});
}

void NavWorld::Remove(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && impl_->crowd) {
        impl_->crowd->removeAgent(agent.crowdIndex_);
        --impl_->members;
    }
    agent.crowdIndex_ = -1;
    agent.velocity_ = {};
    std::erase(agents_, &agent);
}

// Gives the agent a crowd slot at the mesh point nearest to `at`. False leaves it without one, and
// Step tries again.
bool NavWorld::Place(NavMeshAgent& agent, Vector2 at) {
    dtCrowd* crowd = impl_->crowd;
    if (!crowd || !mesh_ || impl_->members >= impl_->capacity) return false;
    NavPolyRef ref = 0;
    Vector2 snapped;
    if (!mesh_->Nearest(at, snapped, &ref)) return false;
    float pos[3];
    ToRc(snapped, pos);
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int idx = crowd->addAgent(pos, &params);
    if (idx < 0) {
        Log::Error("Navigation: no room in the crowd", agent.gameObject().Name());
        return false;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(idx);
    // addAgent searches only a limited range for a polygon and can leave the agent invalid, so the
    // polygon and point found by Nearest are set over its result.
    ag->corridor.reset(ref, pos);
    dtVcopy(ag->npos, pos);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ++impl_->members;
    agent.crowdIndex_ = idx;
    // Stores the object's own position, not the snapped one: it is compared with the transform,
    // and a snapped value would look like a move from outside.
    agent.lastWritten_ = at;
    agent.written_ = true;
    // A fresh slot has no target, so an unfinished trip must be routed again; a stopped agent
    // keeps it pending.
    if (agent.hasPath_ && !agent.arrived_) agent.routePending_ = true;
    if (agent.routePending_ && !agent.stopped_) Route(agent);
    return true;
}

void NavWorld::Route(NavMeshAgent& agent) {
    // Set before the checks, so a request that cannot be served now stays pending for Place or
    // Step.
    agent.routePending_ = true;
    if (!mesh_ || !impl_->crowd || agent.crowdIndex_ < 0 || agent.stopped_) return;
    agent.routePending_ = false;
    const Vector3 now = agent.transform().position();
    if (agent.written_ && Vector2::Distance({now.x, now.y}, agent.lastWritten_) > kMovedFromOutside)
        Teleport(agent, {now.x, now.y});
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.crowdIndex_);
    const Vector2 from = FromRc(ag->npos);
    const Vector2 goal{agent.destination_.x, agent.destination_.y};
    NavRoute route = mesh_->FindRoute(ag->corridor.getFirstPoly(), from, goal);
    // An off-mesh goal can give a complete route that ends at the nearest mesh point, so the end
    // is compared with the goal as well.
    const bool reachable = route.found && !route.partial && Vector2::Distance(route.end, goal) <= 1e-3f;
    // Warns once per destination, since the same one is routed again after a warp, a resume or a
    // rebuilt crowd.
    if (!reachable && !(agent.hasLoggedTarget_ && agent.loggedTarget_ == agent.destination_)) {
        agent.hasLoggedTarget_ = true;
        agent.loggedTarget_ = agent.destination_;
        Log::Warning("NavMeshAgent: destination " + PointText(goal) + " cannot be reached; going to " +
                         PointText(route.found ? route.end : from),
                     agent.gameObject().Name());
    }
    agent.hasPath_ = true;
    agent.arrived_ = false;
    if (!route.found) {
        // Without a route the agent's present place becomes the target, and the trip ends there.
        agent.target_ = from;
        Arrive(agent);
        return;
    }
    agent.target_ = route.end;
    float end[3];
    ToRc(route.end, end);
    const int n = static_cast<int>(route.polys.size());
    // Of 300 polygons the first 255 are kept, and the corridor then ends at the point of the 255th
    // nearest the goal.
    const int kept = std::min(n, kCorridorPolys);
    float corridorEnd[3];
    dtVcopy(corridorEnd, end);
    // A longer route is followed as far as the corridor holds; the crowd plans the rest.
    if (kept < n)
        mesh_->Query()->closestPointOnPoly(route.polys[static_cast<size_t>(kept - 1)], end, corridorEnd, nullptr);
    ag->corridor.setCorridor(corridorEnd, route.polys.data(), kept);
    // The target is the end of the whole route even when the corridor was cut short. Marking it
    // valid skips the crowd's own path request, as the path is already known.
    ag->targetRef = route.polys.back();
    dtVcopy(ag->targetPos, end);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = false;
    if (Vector2::Distance(from, route.end) <= agent.stoppingDistance) Arrive(agent);
}

void NavWorld::Arrive(NavMeshAgent& agent) {
    // Set before the slot check, so the trip also ends for an agent outside the crowd.
    agent.arrived_ = true;
    agent.velocity_ = {};
    if (!impl_->crowd || agent.crowdIndex_ < 0) return;
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    StandStill(*impl_->crowd->getEditableAgent(agent.crowdIndex_));
}

void NavWorld::Stop(NavMeshAgent& agent) {
    agent.velocity_ = {};
    if (!impl_->crowd || agent.crowdIndex_ < 0) return;
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    StandStill(*impl_->crowd->getEditableAgent(agent.crowdIndex_));
    // Resetting the target dropped the crowd's goal; the pending flag makes Step route an
    // unfinished trip again once the agent is no longer stopped.
    agent.routePending_ = agent.hasPath_ && !agent.arrived_;
}

bool NavWorld::Warp(NavMeshAgent& agent, Vector2 position) {
    if (!Teleport(agent, position)) return false;
    // Teleport clears the crowd's target, so a trip under way needs a new route from the new
    // place.
    if (agent.hasPath_ && !agent.arrived_) Route(agent);
    return true;
}

// Moves the crowd's agent without routing it. Route calls this and not Warp, which would call
// Route again.
bool NavWorld::Teleport(NavMeshAgent& agent, Vector2 position) {
    if (!impl_->crowd || agent.crowdIndex_ < 0 || !mesh_) return false;
    NavPolyRef ref = 0;
    Vector2 snapped;
    if (!mesh_->Nearest(position, snapped, &ref)) return false;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.crowdIndex_);
    float pos[3];
    ToRc(snapped, pos);
    ag->corridor.reset(ref, pos);
    // The cached wall segments belong to the place the agent has left.
    ag->boundary.reset();
    dtVcopy(ag->npos, pos);
    StandStill(*ag);
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    agent.lastWritten_ = position;
    agent.velocity_ = {};
    return true;
}

bool NavWorld::OnMesh(const NavMeshAgent& agent) const { return impl_->crowd && agent.crowdIndex_ >= 0; }

float NavWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasPath_) return 0.f;
    // There is no current corridor to measure in these cases, so the straight distance to the last
    // target stands in.
    if (!OnMesh(agent) || agent.arrived_ || agent.routePending_) {
        const Vector3 p = agent.transform().position();
        return Vector2::Distance({p.x, p.y}, agent.target_);
    }
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    Vector2 at = FromRc(ag->npos);
    const auto corners = mesh_->StraightPath(at, agent.target_, ag->corridor.getPath(), ag->corridor.getPathCount());
    float total = 0.f;
    for (const Vector2& c : corners) {
        total += Vector2::Distance(at, c);
        at = c;
    }
    // The last leg is zero when the corners reach the target and closes the gap when the corridor
    // stops short. From (0,0) over (3,0) to a target at (3,4) the sum is 3 + 4 + 0 = 7.
    return total + Vector2::Distance(at, agent.target_);
}

void NavWorld::Step(float dt) {
    dtCrowd* crowd = impl_->crowd;
    // Written as a negated comparison so that a NaN dt is turned away along with zero and negative
    // ones.
    if (!crowd || !mesh_ || !(dt > 0.f)) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        const Vector3 p = a.transform().position();
        if (a.crowdIndex_ < 0) {
            Place(a, {p.x, p.y});
            continue;
        }
        // The position written by the last step compares as unmoved; a shift of 0.01 by other code
        // exceeds the 0.0001 limit and warps the crowd's agent after the object.
        if (a.written_ && Vector2::Distance({p.x, p.y}, a.lastWritten_) > kMovedFromOutside) Warp(a, {p.x, p.y});
        if (a.routePending_ && !a.stopped_) Route(a);
        // Read afresh each step, so changes to speed, radius or avoidance take effect in the
        // update below.
        const dtCrowdAgentParams params = ParamsOf(a);
        crowd->updateAgentParameters(a.crowdIndex_, &params);
    }
    crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
        const Vector2 at = FromRc(ag->npos);
        Transform& t = a->transform();
        // The mesh is flat, so the object keeps its own z.
        t.SetPosition({at.x, at.y, t.position().z});
        a->lastWritten_ = at;
        a->written_ = true;
        // Stopped and arrived agents report no velocity, even while the crowd pushes them aside.
        a->velocity_ = a->stopped_ || a->arrived_ ? Vector2{} : FromRc(ag->vel);
        // With a route pending, target_ may still belong to the previous trip, so arrival is not
        // tested against it.
        if (a->hasPath_ && !a->arrived_ && !a->stopped_ && !a->routePending_ &&
            Vector2::Distance(at, a->target_) <= a->stoppingDistance)
            Arrive(*a);
    }
}

}  // namespace Engine
