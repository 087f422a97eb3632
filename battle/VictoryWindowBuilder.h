#pragma once

class VictoryController;
namespace Engine {
class GameObject;
}

// The level's end-of-level controller and its reward window (hidden until
// the win), built under the level's interface root.
namespace VictoryWindowBuilder {

VictoryController* Build(Engine::GameObject& uiRoot);

}  // namespace VictoryWindowBuilder
