#pragma once

namespace Engine {
class GameObject;
}

// The coin and gem counters at the top of the level screen, each a currency
// picture and a label that its wallet keeps up to date (CoinsView, GemsView).
void AddWalletCounters(Engine::GameObject& canvas);
