#pragma once

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// Registers the battle's templates under the names the tables use: the
// monsters ("mobs/goblin" ...), the chest ("mobs/chest"), the huts
// ("Huts/Hut1" ...), the projectiles and the effect copy.
void RegisterBattleTemplates(Engine::Runtime& runtime);

// A unit's health bar over it (world canvas with chip, fill and label),
// `height` above the unit's origin and `width` world units wide; wired into
// its DamageTaker when present.
void AddUnitHealthBar(Engine::GameObject& unit, float height, float width, bool ally);
