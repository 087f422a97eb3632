#include "scenes/UpdateCoinsSignalInstaller.h"

#include "heroes/HeroCounter.h"
#include "heroes/HeroTemplates.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnHeroSignal.h"
#include "heroes/SpawnPoint.h"
#include "heroes/SpawnTaxWorkerSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneContext.h"
#include "platform/storage/GameDataBase.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A level scene reduced to the installer, the hero field and the factory.
class InstallerTest : public ::testing::Test {
protected:
    InstallerTest() {
        Engine::Log::SetEcho(false);
        saver.heroes.emplace_back("a", 0, "", "", "", "");
        Game::Data::saver = &saver;
        db = std::make_unique<Engine::GameDataBase>(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
        RegisterHeroTemplates(rt);
        rt.RegisterScene("L", [this](Engine::Scene&) {
            field = Engine::GameObject::Create("Heroes");
            field->AddComponent<HeroCounter>();
            taxes = Engine::GameObject::Create("Taxes");
            Engine::GameObject* go = Engine::GameObject::Create("SpawnPoint");
            go->SetActive(false);
            auto* factory = go->AddComponent<SpawnPoint>();
            factory->dataBase = db.get();
            factory->_adventurer = factory->_taxPrefab = kHeroUnitTemplate;
            factory->_parent = field;
            factory->_taxParent = taxes;
            go->SetActive(true);
            Engine::GameObject* contextObject = Engine::GameObject::Create("SceneContext");
            context = contextObject->AddComponent<Engine::SceneContext>();
            context->AddInstaller(*contextObject->AddComponent<UpdateCoinsSignalInstaller>());
        });
        rt.LoadSceneNow("L");
        rt.Step(0.02f);
    }
    ~InstallerTest() override {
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
};

TEST_F(InstallerTest, TheSpawnerTicksUpToTheLimitThroughTheFactory) {
    EXPECT_EQ(OnField(), 0);  // no limit until the castle sets one
    HeroCounter::instance->MaxSpawns = 2;
    rt.Step(0.02f);
    rt.Step(0.02f);
    rt.Step(0.02f);
    ASSERT_EQ(OnField(), 2);
    EXPECT_EQ(field->transform().GetChild(0)->gameObject().GetComponent<HeroView>()->UnitName, "a");
    EXPECT_EQ(saver.heroes.size(), 2u);  // the second is a recruit
}

TEST_F(InstallerTest, ANamelessSignalRecruitsOneAndTheTaxSignalMakesAWorker) {
    context->Container().Signals().Fire(SpawnHeroSignal{});
    EXPECT_EQ(saver.heroes.size(), 2u);
    EXPECT_EQ(OnField(), 1);
    context->Container().Signals().Fire(SpawnTaxWorkerSignal{});
    EXPECT_EQ(OnField(), 1);
    ASSERT_EQ(taxes->transform().childCount(), 1);
    Engine::GameObject& worker = taxes->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(worker.activeSelf());  // hidden for its first 3 s
    EXPECT_EQ(worker.GetComponent<HeroView>()->MaxHp(), 2);
    for (int i = 0; i < 160; ++i) rt.Step(0.02f);
    EXPECT_TRUE(worker.activeSelf());
    EXPECT_TRUE(worker.CompareTag("Enemy"));
}

}  // namespace
