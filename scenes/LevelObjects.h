#pragma once

namespace Engine {
class GameObject;
}

// The small objects a level scene carries besides its layout: the level
// manager, the data sets to load, the castle's figure with the princess
// beside it, the assassin spawner at the map's lower edge and the clouds
// over the boss's ground. `castle` may be null (no castle in the scene);
// `bossY` is the laid-out boss's world height.
void AddLevelObjects(Engine::GameObject* castle, float centerX, float bossY);
