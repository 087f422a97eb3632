#pragma once

namespace Engine {
class GameObject;
}
class HWMonsterInfo;
class MonsterInfo;

// The monster window's layout: the monster panel at the top of the screen
// (name, class, figures, level, attack, health, close control) and an empty
// area below it for the fight-team section, which its owner adds.
namespace MonsterInfoBuilder {

struct Parts {
    HWMonsterInfo* window = nullptr;
    MonsterInfo* content = nullptr;
    // 1080 x 1500 canvas units, drawn at 0.8 along the bottom edge.
    Engine::GameObject* teamArea = nullptr;
};

Parts Build(Engine::GameObject& root);

}  // namespace MonsterInfoBuilder
