#include "scenes/UpdateCoinsSignalInstaller.h"

#include "battle/FogController.h"
#include "battle/MarkController.h"
#include "castle/CastleSceneObjects.h"
#include "castle/SpawnTaxWorker.h"
#include "heroes/HeroCount.h"
#include "heroes/SpawnHero.h"
#include "heroes/SpawnHeroSignal.h"
#include "heroes/SpawnPoint.h"
#include "heroes/SpawnTaxWorkerSignal.h"
#include "platform/di/DiContainer.h"

// The binding order is the scene's start order: signals, wallets and castle
// model, the fog, the factory and the sound director, the spawner, counter and
// marking registry and the tax-worker spawner (created at once, ticked in this
// order), the signal routes (a hero request spawns first, then sounds the
// wave), and the castle's affordability tick last.
void UpdateCoinsSignalInstaller::InstallBindings() {
    Engine::DiContainer& container = Container();
    container.DeclareSignal<SpawnHeroSignal>();
    container.DeclareSignal<SpawnTaxWorkerSignal>();
    InstallWalletBindings(container);
    container.BindInterfacesAndSelfTo<FogController>().AsSingle().WithArguments(fogPoint.Get(), fogPositions);
    container.Bind<SpawnPoint>().FromComponentInHierarchy().AsSingle();
    container.Bind<AudioManager>().FromInstance(audioManager.Get()).AsSingle();
    container.BindInterfacesTo<SpawnHero>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<HeroCount>().AsSingle().WithArguments(heroCounter.Get()).NonLazy();
    container.BindInterfacesAndSelfTo<MarkController>().AsSingle().NonLazy();
    container.BindInterfacesTo<SpawnTaxWorker>().AsSingle().NonLazy();
    container.BindSignal<SpawnHeroSignal>().ToMethod<SpawnPoint>(
        [](SpawnPoint& factory, const SpawnHeroSignal& signal) { factory.Spawn(signal.HeroName); });
    container.BindSignal<SpawnTaxWorkerSignal>().ToMethod<SpawnPoint>(&SpawnPoint::SpawnTax);
    container.BindSignal<SpawnHeroSignal>().ToMethod<AudioManager>(&AudioManager::WaveStart);
    InstallCastleButtonBinding(container);
}
