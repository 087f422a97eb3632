#pragma once

namespace Engine {
class GameObject;
}

// The hero card window template (and its level-up panel), 1080 x 1920 canvas units.
namespace HWUnitInfoBuilder {
inline constexpr const char* kTemplate = "HWUnitInfo";
void Build(Engine::GameObject& root);
}  // namespace HWUnitInfoBuilder
