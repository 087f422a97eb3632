#pragma once

namespace Engine {
class GameObject;
}
class HPBottom;
class UIHandler;

// The bottom navigation bar of the level screen, placed on the interface root
// and registered as a panel of the scene's window host: the ordinary button
// set (shop, heroes, castle or battle, items, training, quests) and the boss
// levels' set (shop, heroes, items), the hero mark, the castle arrow, the
// training button's message bubble and the boss fight's row of heads.
HPBottom* BuildHPBottom(Engine::GameObject& uiRoot, UIHandler& host);
