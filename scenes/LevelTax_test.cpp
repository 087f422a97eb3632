#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "castle/HealHome.h"
#include "castle/MineView.h"
#include "castle/ProducerViews.h"
#include "castle/TaxView.h"
#include "castle/TaxWorkerCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/LevelScenes.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 30;

// A level scene with a copper mine and the tax office built, the mine beside
// the castle's road and the heal home at the castle: the tax workers' round
// on the level's own navigation mesh.
class LevelTaxTest : public ::testing::Test {
protected:
    LevelTaxTest() {
        Engine::Log::SetEcho(false);
        RegisterLevelScenes(rt);
        Saver start = SaverAsset::Authored();
        start.savedSlots = {SavedSlot("Copper", 0), SavedSlot("Tax", 0)};
        Engine::PlayerPrefs::SetString(Game::Data::kSaveKey, Engine::JsonRecord::ToJson(start));
        rt.LoadSceneNow("Lvl1");
        rt.Step(kFrame);
    }
    ~LevelTaxTest() override {
        rt.Shutdown();
        Engine::DeviceServices::ResetAll();
    }

    Testing::TempDataFolder data;
    Engine::Runtime rt;
};

TEST_F(LevelTaxTest, WorkersFetchTheMinesCoinsAndPayThemInAtTheHealHome) {
    NavigationProvider* nav = NavigationProvider::instance.Get();
    ASSERT_NE(nav, nullptr);
    const Engine::Vector3 home = nav->Home->transform().position();
    HealHome::Create(home, 2);
    Engine::GameObject* building = Engine::GameObject::Create("CopperMine");
    building->transform().SetPosition(home + Engine::Vector3{1.2f, 1.6f, 0});
    MineView* mine = AddMineView(*building, "Copper");
    PositionHolder* stops = nav->TaxPositionProvider->RangePositionHolder();
    stops->_slots.emplace_back(mine->point.Get());
    stops->OnEnable();

    ASSERT_NE(TaxWorkerCounter::instance, nullptr);
    rt.Step(kFrame);
    EXPECT_GE(TaxWorkerCounter::instance->MaxSpawns, 1);
    Saver& saver = *Game::Data::saver;
    // Each frame: a worker's purse emptied in the heal home is a pay-in.
    int carried = 0, paid = 0, payIns = 0;
    for (float t = 0; t < 120 && payIns == 0; t += kFrame) {
        std::vector<std::pair<TaxView*, int>> purses;
        for (TaxView* worker : TaxWorkerCounter::instance->gameObject().GetComponentsInChildren<TaxView>(true))
            purses.emplace_back(worker, worker->currentCouns);
        const int before = saver.soft;
        rt.Step(kFrame);
        for (const auto& [worker, purse] : purses)
            if (purse > 0 && worker->currentCouns == 0) {
                carried = purse;
                paid = saver.soft - before;
                ++payIns;
                EXPECT_FALSE(worker->gameObject().activeSelf());  // it rests in the home
                EXPECT_LT(Engine::Vector2::Distance(worker->transform().position(), home), 1.0f);
            }
    }
    ASSERT_EQ(payIns, 1) << "no worker paid in within two minutes";
    EXPECT_GT(carried, 0);
    EXPECT_EQ(paid, HealHome::TaxPayIn(carried));
    EXPECT_GT(TaxView::Mult, 0.0f);  // the tax office's share is in the pay-in
}

}  // namespace
