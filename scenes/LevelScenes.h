#pragma once

namespace Engine {
class Runtime;
}

// Registers the level scenes over the startup ones: the shell's objects, the
// window host with its HUD button for the items, and the item objects.
void RegisterLevelScenes(Engine::Runtime& runtime);
