#pragma once

namespace Engine {
class GameDataBase;
class GameObject;
class Runtime;
}  // namespace Engine
class TutorController;

// The tutorial's scene objects: its hand templates, its hint boxes on a
// canvas of their own over every window, and the controller wired to the
// level's bottom bar and hero windows.
namespace TutorBuilder {

void RegisterTemplates(Engine::Runtime& runtime);
// Adds the tutorial to a level scene whose UI root `ui` holds the window host
// and the bottom bar; the authored hint texts come from the "TutorialHints"
// table.
TutorController* AddToLevel(Engine::GameObject& ui, Engine::GameDataBase& tables);

}  // namespace TutorBuilder
