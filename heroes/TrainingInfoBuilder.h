#pragma once

class TrainingInfo;
class UIHandler;
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// The older training panel, 1080 x 1920 canvas units.
namespace TrainingInfoBuilder {
inline constexpr const char* kIconTemplate = "TrainingInfoIcon";
void Register(Engine::Runtime& runtime);
// Places the panel (hidden from its first frame) under the host's object and
// lists it among the host's panels.
TrainingInfo* Place(UIHandler& host);
}  // namespace TrainingInfoBuilder
