#pragma once

namespace Engine {
class GameDataBase;
class Runtime;
}  // namespace Engine

// The world of a level scene: the camera with its drag, the level frame the
// layout needs (ground, road and hut maps, the boss with its art slot, the
// navigation registry and surface, the castle's place), then the layout of
// the level's table, all before the first frame.
void RegisterLevelWorldTemplates(Engine::Runtime& runtime);
void AddLevelWorld(int levelNumber);
// The game-data tables the level scenes are laid out from (read once).
Engine::GameDataBase& LevelTables();
