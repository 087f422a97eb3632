#pragma once

namespace Engine {
class Runtime;
}

// Registers the level scenes over the shell's: the shell's objects, the
// window host with its HUD button for the items, and the item objects.
void RegisterLevelScenes(Engine::Runtime& runtime);
