#pragma once

namespace Engine {
class GameObject;
}
class HPLevelInfo;
class UIHandler;

// The top panel of the level screen, placed on the interface root and
// registered as a panel of the scene's window host: the coin and gem
// counters with their "+" buttons and fly effects, the game-speed ticket's
// place and the other group (the pause button).
HPLevelInfo* BuildHPLevelInfo(Engine::GameObject& uiRoot, UIHandler& host, Engine::GameObject& pauseButton);
