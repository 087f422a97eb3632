#pragma once

namespace Engine {
class Runtime;
}

// Registers the level scenes over the startup ones: the shell's objects, the
// scene's container, the window host with its HUD button for the items, the
// item objects and the castle.
void RegisterLevelScenes(Engine::Runtime& runtime);
