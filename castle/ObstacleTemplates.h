#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class GameDataBase;
class GameObject;
class Runtime;
class Transform;
}  // namespace Engine
class NavigationProvider;
class ObstacleSpawner;
class UIHandler;

// The obstacles of the levels (table "Obstacles": Level, Name, Sprite, X, Y in
// world units) and the obstacle window's template.
namespace ObstacleTemplates {
inline constexpr const char* kWindow = "HWRiver";

struct Placement {
    std::string name, sprite;
    Engine::Vector2 position;
};
std::vector<Placement> ForLevel(Engine::GameDataBase& tables, int levelNumber);

// An obstacle with its target, slots for its heroes, its zone and its clock;
// its slots join `nav`.
ObstacleSpawner* Build(Engine::Transform& parent, const Placement& placement, NavigationProvider* nav);
void AddLevelObstacles(Engine::GameDataBase& tables, int levelNumber, Engine::Transform& parent,
                       NavigationProvider* nav);

void BuildWindow(Engine::GameObject& root);
void RegisterWindow(Engine::Runtime& runtime);
void AddWindow(UIHandler& host);
}  // namespace ObstacleTemplates
