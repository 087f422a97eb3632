/*
 * Runs the installer in a small real scene and checks its bindings by their effects: heroes
 * appearing on the field, sounds starting, a worker waking and the fog moving. The fixture loads
 * the scene and steps once, so each test begins with a started container. Tests then either step
 * the runtime, for ticked services, or fire signals, whose results are checked without a step. The
 * save, the current-save pointer and the audio device are shared with the code under test.
 */
#include "scenes/UpdateCoinsSignalInstaller.h"

#include "battle/FogController.h"
#include "battle/MarkController.h"
#include "heroes/HeroCounter.h"
#include "heroes/HeroTemplates.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnHeroSignal.h"
#include "heroes/SpawnPoint.h"
#include "heroes/SpawnTaxWorkerSignal.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneContext.h"
#include "platform/storage/GameDataBase.h"
#include "shell/AudioManager.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A level scene reduced to the installer, the hero field, the factory and the
// sound director (on the silent device, with a long wave sound). The probe
// hero template notes how many sounds were playing when each hero was made.
class InstallerTest : public ::testing::Test {
protected:
    InstallerTest() {
        Engine::Log::SetEcho(false);
        Engine::AudioDevice::OpenSilent();
        saver.heroes.emplace_back("a", 0, "", "", "", "");
        // The global points at the fixture's own save, and it is set before the scene loads so
        // that services find the roster, one hero named "a", when they start.
        Game::Data::saver = &saver;
        db = std::make_unique<Engine::GameDataBase>(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
        RegisterHeroTemplates(rt);
        // The count is taken while the hero is being built, which lets a test tell whether the
        // spawn came before or after the wave sound.
        rt.RegisterTemplate("ProbeHero", [this](Engine::GameObject& root) {
            voicesAtSpawn.push_back(Engine::AudioDevice::ActiveCount());
            root.AddComponent<HeroView>();
        });
        rt.RegisterScene("L", [this](Engine::Scene&) {
            field = Engine::GameObject::Create("Heroes");
            field->AddComponent<HeroCounter>();
            taxes = Engine::GameObject::Create("Taxes");
            Engine::GameObject* go = Engine::GameObject::Create("SpawnPoint");
            // Inactive while its fields are filled, so the factory wakes with its database,
            // templates and parents in place.
            go->SetActive(false);
            auto* factory = go->AddComponent<SpawnPoint>();
            factory->dataBase = db.get();
            factory->_adventurer = factory->_taxPrefab = kHeroUnitTemplate;
            factory->_parent = field;
            factory->_taxParent = taxes;
            go->SetActive(true);
            Engine::GameObject* sound = Engine::GameObject::Create("AudioManager");
            director = sound->AddComponent<AudioManager>();
            director->soundSource = sound->AddComponent<Engine::AudioSource>();
            // Its length keeps the clip playing while a test counts active sounds.
            director->waveStart = Engine::AudioClip::Silence("waveStart", 30);
            Engine::GameObject* contextObject = Engine::GameObject::Create("SceneContext");
            context = contextObject->AddComponent<Engine::SceneContext>();
            auto* installer = contextObject->AddComponent<UpdateCoinsSignalInstaller>();
            installer->audioManager = director;
            fog = Engine::GameObject::Create("Fog");
            installer->fogPoint = fog;
            for (float y : {2.f, 6.f}) {
                Engine::GameObject* at = Engine::GameObject::Create("FogAt");
                at->transform().SetPosition({0, y, 0});
                installer->fogPositions.emplace_back(at);
            }
            // Registered last, once the director and the fog points are set, since InstallBindings
            // reads these fields as it binds.
            context->AddInstaller(*installer);
        });
        rt.LoadSceneNow("L");
        rt.Step(0.02f);
    }
    ~InstallerTest() override {
        // The scene's objects hold pointers to db and saver, and those members are destroyed
        // before rt, which is declared first. Shutting down here ends the scene while both still
        // exist; the global is cleared only afterwards.
        rt.Shutdown();
        Game::Data::saver = nullptr;
    }
    int OnField() const { return field->transform().childCount(); }

    Engine::Runtime rt;
    Saver saver;
    std::unique_ptr<Engine::GameDataBase> db;
    Engine::GameObject* field = nullptr;
    Engine::GameObject* taxes = nullptr;
    Engine::SceneContext* context = nullptr;
    AudioManager* director = nullptr;
    Engine::GameObject* fog = nullptr;
    std::vector<size_t> voicesAtSpawn;
};

TEST_F(InstallerTest, TheSpawnerTicksUpToTheLimitThroughTheFactory) {
    EXPECT_EQ(OnField(), 0);  // no limit until the castle sets one
    // Three steps follow a limit of two, so a spawner that ignored the limit would leave a third
    // hero on the field.
    HeroCounter::instance->MaxSpawns = 2;
    rt.Step(0.02f);
    rt.Step(0.02f);
    rt.Step(0.02f);
    ASSERT_EQ(OnField(), 2);
    EXPECT_EQ(field->transform().GetChild(0)->gameObject().GetComponent<HeroView>()->UnitName, "a");
    EXPECT_EQ(saver.heroes.size(), 2u);  // the second is a recruit
}

TEST_F(InstallerTest, ANamelessSignalRecruitsOneThenSoundsTheWaveAndTheTaxSignalMakesAWorker) {
    // Swapped before the signal fires, so that the hero it requests is built from the counting
    // template.
    SpawnPoint::instance->_adventurer = "ProbeHero";
    const size_t voices = Engine::AudioDevice::ActiveCount();
    context->Container().Signals().Fire(SpawnHeroSignal{});
    EXPECT_EQ(saver.heroes.size(), 2u);
    // The limit is never raised in this test: a signal goes straight to the factory, while the
    // ticking spawner stays idle without one.
    EXPECT_EQ(OnField(), 1);
    EXPECT_EQ(voicesAtSpawn, std::vector<size_t>{voices});      // made before the wave sound ...
    EXPECT_EQ(Engine::AudioDevice::ActiveCount(), voices + 1);  // ... which then played once
    context->Container().Signals().Fire(SpawnTaxWorkerSignal{});
    EXPECT_EQ(Engine::AudioDevice::ActiveCount(), voices + 1);  // a worker comes without a sound
    EXPECT_EQ(OnField(), 1);
    ASSERT_EQ(taxes->transform().childCount(), 1);
    Engine::GameObject& worker = taxes->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(worker.activeSelf());  // hidden for its first 3 s
    EXPECT_EQ(worker.GetComponent<HeroView>()->MaxHp(), 2);
    // 160 steps of 0.02 s make 3.2 s, just past the 3 s for which the worker stays hidden.
    for (int i = 0; i < 160; ++i) rt.Step(0.02f);
    EXPECT_TRUE(worker.activeSelf());
    EXPECT_TRUE(worker.CompareTag("Enemy"));
}

// The fog starts on its first position and glides, ticked by the container;
// the marking registry is there for the scene's huts.
TEST_F(InstallerTest, TheFogGlidesBetweenTheInstallersPointsAndMarksAreBound) {
    EXPECT_FLOAT_EQ(fog->transform().position().y, 2.f);
    auto* fogController = context->Container().TryResolve<FogController>();
    ASSERT_NE(fogController, nullptr);
    fogController->SetPosition(1);
    // 150 steps of 0.02 s give the fog 3 s for its way from y = 2 to y = 6. The check below allows
    // only rounding error, so the glide must end on the point and not merely come near it.
    for (int i = 0; i < 150; ++i) rt.Step(0.02f);
    EXPECT_FLOAT_EQ(fog->transform().position().y, 6.f);
    EXPECT_NE(context->Container().TryResolve<MarkController>(), nullptr);
}

}  // namespace
