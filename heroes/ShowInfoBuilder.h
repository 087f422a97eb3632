#pragma once

namespace Engine {
class GameObject;
}
class ShowInfo;
class ItemBonusProvider;

// The hero panel's layout along the bottom of the level screen: name, class,
// story, figure, level and experience, health, attack and health with their
// item bonus, the three worn items and the heads of the heroes on the field.
// It makes the panel's equipment inventory (weapon, armor, amulet) from the
// item catalogue's groups.
ShowInfo* BuildShowInfo(Engine::GameObject& parent, const ItemBonusProvider* bonusProvider);
