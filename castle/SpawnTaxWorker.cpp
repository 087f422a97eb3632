/*
 * On each Tick, asks through the signal bus for one tax worker, provided the counter allows
 * another and at least one position slot is active.
 */
#include "castle/SpawnTaxWorker.h"

#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "castle/TaxWorkerCounter.h"
#include "heroes/SpawnTaxWorkerSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"

#include <algorithm>

namespace {

// A missing link in the chain, or a holder without slots, counts as no point.
bool SomeMinePoint() {
    const NavigationProvider* nav = NavigationProvider::instance.Get();
    const PositionProvider* tax = nav ? nav->TaxPositionProvider.Get() : nullptr;
    const PositionHolder* holder = tax ? tax->_rangePositionHolder.Get() : nullptr;
    if (!holder) return false;
    return std::any_of(holder->_slots.begin(), holder->_slots.end(),
                       [](const Engine::Ref<Engine::GameObject>& slot) { return slot && slot->activeInHierarchy(); });
}

}  // namespace

SpawnTaxWorker::SpawnTaxWorker(Engine::DiContainer& container) : _signalBus(container.Signals()) {}

void SpawnTaxWorker::Tick() {
    const TaxWorkerCounter* counter = TaxWorkerCounter::instance;
    if (!counter || !counter->CanSpawn() || !SomeMinePoint()) return;
    // Repeats on every Tick while the checks pass, so CanSpawn is what limits the number of
    // requests.
    _signalBus.Fire(SpawnTaxWorkerSignal{});
}
