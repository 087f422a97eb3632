#pragma once

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// The reward popup's template ("HWFeedback") and its icon templates.
namespace FeedbackBuilder {

void Build(Engine::GameObject& root);
void RegisterIcons(Engine::Runtime& runtime);

}  // namespace FeedbackBuilder
