#pragma once

class UIHandler;
namespace Engine {
class Runtime;
}

// The level scene's monster window: the battle's monster panel with the
// heroes' fight-team section below it, bound to each other.
void RegisterMonsterWindow(Engine::Runtime& runtime);
// Lists it among a window host's templates.
void AddMonsterWindow(UIHandler& host);
