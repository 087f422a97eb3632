#pragma once

namespace Engine {
class Runtime;
class GameObject;
}  // namespace Engine
class UIHandler;
class BuildingSkinsData;

// The castle's window templates (building list, rebuild, castle screen, royal
// building, skins) and their list rows; a level scene registers them and adds
// the windows to its host's template list.
void RegisterCastleWindows(Engine::Runtime& runtime);
void AddCastleWindows(UIHandler& host);
// The authored skins of the castle-screen buildings.
const BuildingSkinsData& CastleBuildingSkins();
