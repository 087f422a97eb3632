#pragma once

#include "platform/core/Math.h"

#include <string>

namespace Engine {
class GameObject;
}
class CastleManaView;
class ForgeItemView;
class MineView;

// Builders of the producers' displays, for the windows and the map that
// place them. The mill's and the forge's are UI elements (canvas units, the
// anchor also the pivot): a round fill with the running mark (a clock), the
// collect mark and, for the mill, the mana ready; a tap on the display
// collects. A mine goes on a map object: its trigger area, the workers' stop
// in front of it and a small store bar above it.
CastleManaView* BuildCastleManaView(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 pos);
ForgeItemView* BuildForgeItemView(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 pos);
MineView* AddMineView(Engine::GameObject& building, const std::string& mineType);
