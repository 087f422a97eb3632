/*
 * Turns a free hero slot into one spawn request per tick, walking a cursor forward through the
 * saved roster.
 */
#include "heroes/SpawnHero.h"

#include "heroes/HeroCounter.h"
#include "heroes/SpawnHeroSignal.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

SpawnHero::SpawnHero(Engine::DiContainer& container) : _signalBus(container.Signals()) {}

void SpawnHero::Tick() {
    const HeroCounter* counter = HeroCounter::instance;
    if (!counter || !counter->CanSpawn()) return;
    _signalBus.Fire(SpawnHeroSignal{GetName()});
}

std::optional<std::string> SpawnHero::GetName() {
    const Saver* saver = Game::Data::saver;
    const int count = saver ? static_cast<int>(saver->heroes.size()) : 0;
    while (_spawnIndex < count && saver->heroes[static_cast<size_t>(_spawnIndex)].consumed) ++_spawnIndex;
    // The cursor moves on past the end too. With 3 records it goes from 3 to 4 while the recruit
    // becomes record 3, so that recruit is not requested again.
    const int i = _spawnIndex++;
    if (i < count) return saver->heroes[static_cast<size_t>(i)].name;
    return std::nullopt;
}
