#pragma once

class UIHandler;
namespace Engine {
class Runtime;
}

// The battle's window templates of a level scene: the start banner, the
// pause window and the world map.
void RegisterLevelWindows(Engine::Runtime& runtime);
// Lists them among a window host's templates.
void AddLevelWindows(UIHandler& host);
