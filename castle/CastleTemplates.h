#pragma once

namespace Engine {
class Runtime;
}

// The castle's authored templates, by name: the floating damage number
// ("DamageText"), the flying coin counter ("CoinsFly"), a reward's item
// picture ("FlyItem") and the build effect ("BuildEffect").
void RegisterCastleTemplates(Engine::Runtime& runtime);
