#pragma once

namespace Engine {
class Runtime;
}

// Registers the battle's templates under the names the tables use: the
// monsters ("mobs/goblin" ...), the chest ("mobs/chest"), the huts
// ("Huts/Hut1" ...), the projectiles and the effect copy.
void RegisterBattleTemplates(Engine::Runtime& runtime);
