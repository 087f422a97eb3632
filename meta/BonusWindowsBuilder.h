#pragma once

class HPBonusStore;
class UIHandler;
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// Templates of the bonus windows, the chest reward window, and the HUD's two
// bonus tickets.
namespace BonusWindowsBuilder {

void Register(Engine::Runtime& runtime);
// The main and the additional ticket on the level's interface root; the main
// one joins the host's panels.
HPBonusStore* BuildTickets(Engine::GameObject& uiRoot, UIHandler& host);

}  // namespace BonusWindowsBuilder
