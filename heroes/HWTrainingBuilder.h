#pragma once

namespace Engine {
class GameObject;
}

// The training and class-change window template, 1080 x 1920 canvas units.
namespace HWTrainingBuilder {
inline constexpr const char* kTemplate = "HWTrainingHeroAndChangeClass";
void Build(Engine::GameObject& root);
}  // namespace HWTrainingBuilder
