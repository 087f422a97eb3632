#pragma once

class UIHandler;
namespace Engine {
class Runtime;
}

// The meta game's window templates of a level scene: the reward popup with
// its icons, the bonus windows and the chest reward window.
void RegisterMetaWindows(Engine::Runtime& runtime);
// Lists them among a window host's templates.
void AddMetaWindows(UIHandler& host);
