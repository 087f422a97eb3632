#pragma once

namespace Engine {
class GameDataBase;
class GameObject;
}  // namespace Engine

// The level map's ruins: each hut named in the "LevelRuins" table for this
// level guards a map building (a mine, the healing tower, the source of power,
// the well of life). Once the hut is emptied its ruin can be tapped and
// rebuilt through the rebuild window.
void AddLevelRuins(int levelNumber, Engine::GameDataBase& tables, Engine::GameObject& huts);
