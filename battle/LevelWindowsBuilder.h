#pragma once

namespace Engine {
class GameObject;
}

// Templates of the start banner ("HWStartLevel") and the pause window
// ("HWPauseMenu").
namespace LevelWindowsBuilder {

void BuildStartLevel(Engine::GameObject& root);
void BuildPauseMenu(Engine::GameObject& root);

}  // namespace LevelWindowsBuilder
