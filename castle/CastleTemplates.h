#pragma once

namespace Engine {
class Runtime;
}

inline constexpr const char* kTaxWorkerTemplate = "TaxWorker";

// The castle's authored templates, by name: the floating damage number
// ("DamageText"), the flying coin counter ("CoinsFly"), a reward's item
// picture ("FlyItem"), the build effect ("BuildEffect") and the tax worker
// (kTaxWorkerTemplate).
void RegisterCastleTemplates(Engine::Runtime& runtime);
