#pragma once

class UIHandler;
namespace Engine {
class GameObject;
}

// The meta game's parts of a level scene's interface that are placed, not
// opened by name: the wheel of fortune's and the quests' panels and their HUD
// tickets, in a ticket group that the HUD's left-panel event shows and hides.
// It also connects the daily prize check to the scene's business manager
// (which runs it 1.5 s after the scene starts).
void BuildMetaPanels(Engine::GameObject& ui, UIHandler& host);
