#pragma once

class UIHandler;
namespace Engine {
class Runtime;
}

// The hero windows of a level scene: the hero card (with its level-up panel)
// and the training and class-change window.
void RegisterHeroWindows(Engine::Runtime& runtime);
// Lists them among a window host's templates.
void AddHeroWindows(UIHandler& host);
