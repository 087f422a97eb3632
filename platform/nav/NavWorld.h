#pragma once

#include "platform/core/Math.h"
#include "platform/nav/NavMeshData.h"

#include <memory>
#include <vector>

namespace Engine {

class NavMeshAgent;
class Runtime;

// One runtime's navigation: the baked mesh and the crowd that moves every
// enabled NavMeshAgent in the fixed step. Created on demand and owned by the
// runtime's fixed-step hook, so it lives as long as the runtime. Internal to
// navigation; the game uses NavMesh, NavMeshSurface and NavMeshAgent.
class NavWorld : public std::enable_shared_from_this<NavWorld> {
public:
    static std::shared_ptr<NavWorld> For(Runtime& runtime, bool create);
    // The current runtime's world, created when missing.
    static std::shared_ptr<NavWorld> Current();

    explicit NavWorld(Runtime& runtime);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces the mesh (nullptr clears it); agents are placed on the new one
    // and walk on to their destinations.
    void SetMesh(std::shared_ptr<NavMeshData> mesh);
    const std::shared_ptr<NavMeshData>& Mesh() const { return mesh_; }

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    size_t AgentCount() const { return agents_.size(); }

    // Routes the agent to its destination now when it stands on the mesh.
    void Route(NavMeshAgent& agent);
    void Stop(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vector2 position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool OnMesh(const NavMeshAgent& agent) const;

    // Moves every agent by dt seconds.
    void Step(float dt);

private:
    struct Impl;
    bool Place(NavMeshAgent& agent, Vector2 at);
    // Moves the crowd member without routing.
    bool Teleport(NavMeshAgent& agent, Vector2 position);
    void Rebuild(int capacity);
    void Arrive(NavMeshAgent& agent);

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<NavMeshData> mesh_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace Engine
