#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Transform;
}  // namespace Engine
class PositionProvider;
class Waypoint;

// Sends an assassin onto the map while the castle has its tax office and at
// least one rebuilt mine: the first one at once, each next one `cooldown`
// seconds after the previous one is gone. The bar shows the wait; its parent
// is the bar's frame, hidden while the spawner does not work. Every
// assassin takes the first entries of the reward and stat arrays.
class AssasinSpawner : public Engine::Component {
public:
    float cooldown = 10;
    std::vector<Engine::Ref<Waypoint>> _positions;
    std::string template_;
    std::vector<int> reward;
    std::vector<std::string> items;
    std::vector<int> hp;
    std::vector<int> attack;
    Engine::Ref<Engine::GameObject> spawnPoint;
    Engine::Ref<Engine::GameObject> _lastUnit;
    Engine::Ref<PositionProvider> posProvider;
    Engine::Ref<Engine::Image> fill;
    int countSpawned = 0;
    int maxCountSpawned = -1;
    float cooldownCounter = 0;
    bool hasUnit = false;

    // The living assassin carries the player's target mark.
    bool Marked() const;
    bool TryToSpawn();
    void Spawn(Engine::Transform& position, Engine::Transform& destination);
    bool EndSpawn() const { return maxCountSpawned != -1 && countSpawned >= maxCountSpawned; }
    // The save holds the tax office and one of the three mines rebuilt.
    static bool Works();

    void Start() override { cooldownCounter = cooldown; }
    void Update() override;

private:
    void ShowFrame(bool shown);
};
