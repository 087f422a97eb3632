#pragma once

namespace Engine {
class GameObject;
}

// Templates of the start banner ("HWStartLevel") and the pause window
// ("HWPauseMenu"), and the end menus of the battle input.
namespace LevelWindowsBuilder {

void BuildStartLevel(Engine::GameObject& root);
void BuildPauseMenu(Engine::GameObject& root);
// The battle input's older end menus, hidden under the level UI: a dimmed
// panel titled `title` whose one button restarts the level.
Engine::GameObject* BuildEndMenu(Engine::GameObject& ui, const char* name, const char* title);

}  // namespace LevelWindowsBuilder
