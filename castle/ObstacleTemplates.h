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
class LevelBuilder;
class NavigationProvider;
class ObstacleInfo;
class ObstacleSpawner;
class UIHandler;

// The obstacles of the levels (table "Obstacles": Level, Name, Sprite, X, Y in
// world units, the Road number it stands on (0: none), its Fog place and the
// Cleared sprite left in its place once it is gone) and the obstacle window's
// template.
namespace ObstacleTemplates {
inline constexpr const char* kWindow = "HWRiver";

struct Placement {
    std::string name, sprite;
    Engine::Vector2 position;
    int road = 0, fog = 0;
    std::string cleared{};
};
std::vector<Placement> ForLevel(Engine::GameDataBase& tables, int levelNumber);

// An obstacle with its target, slots for its heroes, its zone and its clock;
// its slots join `nav`; its road is the builder's road of that number.
ObstacleSpawner* Build(Engine::Transform& parent, const Placement& placement, NavigationProvider* nav,
                       const LevelBuilder* roads = nullptr);
void AddLevelObstacles(Engine::GameDataBase& tables, int levelNumber, Engine::Transform& parent,
                       NavigationProvider* nav, const LevelBuilder* roads = nullptr);

void BuildWindow(Engine::GameObject& root);
// The pickaxe panel, placed hidden under the window host's object.
ObstacleInfo* PlaceInfoPanel(UIHandler& host);
void RegisterWindow(Engine::Runtime& runtime);
void AddWindow(UIHandler& host);
}  // namespace ObstacleTemplates
