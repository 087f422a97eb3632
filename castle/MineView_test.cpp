#include "castle/MineView.h"

#include "battle/AiBehavior.h"
#include "battle/AiStatePatrol.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "castle/HealHome.h"
#include "castle/ShowDamage.h"
#include "castle/SpawnTaxWorker.h"
#include "castle/TaxView.h"
#include "castle/TaxWorkerCounter.h"
#include "heroes/SpawnTaxWorkerSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.01f;

// A copper mine, the level's home point and tax workers with just what the
// mine reads: a purse, a body and a patrol that has reached its target.
class MineTest : public ::testing::Test {
protected:
    MineTest() {
        Engine::Log::SetEcho(false);
        Game::Data::saver = &saver;
        saver.savedSlots = {SavedSlot("Copper", 0)};
        CastleView::moneyCMine = 20;  // copper sum 2, income factor 2: 2 x 5 x 2 a cycle
        CastleView::moneyCMineSafe = 100;
        CastleView::MineMult = 1;
        TaxView::Capacity = 500;
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
        Engine::GameObject* nav = Engine::GameObject::Create("Navigation");
        home = Engine::GameObject::Create("Home", &nav->transform());
        home->transform().SetPosition({0, -4, 0});
        nav->AddComponent<NavigationProvider>()->Home = home;
        Engine::GameObject* go = Engine::GameObject::Create("Copper");
        go->SetActive(false);
        mine = go->AddComponent<MineView>();
        mine->mineType = "Copper";
        mine->fill = go->AddComponent<Engine::Image>();
        go->SetActive(true);
        rt.Step(kFrame);
    }
    ~MineTest() override {
        rt.Shutdown();
        Game::Data::saver = nullptr;
        CastleView::moneyCMine = CastleView::moneyCMineSafe = 0;
        CastleView::MineMult = 1;
        MineView::accumulatedCoinsOut.clear();
    }

    TaxView* Worker() {
        Engine::GameObject* go = Engine::GameObject::Create("TaxWorker");
        go->SetTag("Enemy");
        go->AddComponent<Engine::CircleCollider2D>();
        auto* ai = go->AddComponent<AiBehavior>();
        ai->defaultState = go->AddComponent<AiStatePatrol>();
        auto* worker = go->AddComponent<TaxView>();
        rt.Step(kFrame);
        go->GetComponent<AiStatePatrol>()->_slotPosition = {0, 0};  // standing at its target
        return worker;
    }
    void Arrive(TaxView* worker) { mine->OnTriggerEnter2D(*worker->GetComponent<Engine::Collider2D>()); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Step(kFrame);
    }
    // Whole cycles with the mine's frame time (cycles end on the frame after 5 s).
    void Cycles(int n) {
        for (int k = 0; k < n; ++k)
            while (true) {
                const float before = mine->_startTime;
                rt.Step(0.5f);
                if (mine->_startTime < before) break;
            }
    }

    Engine::Runtime rt;
    Saver saver;
    MineView* mine = nullptr;
    Engine::GameObject* home = nullptr;
};

TEST_F(MineTest, TheStoreFillsEachCycleUpToItsCapacityUnlessBoosted) {
    Cycles(1);
    EXPECT_EQ(mine->accumulatedCoins, 20);
    EXPECT_FLOAT_EQ(mine->fill->fillAmount(), 0.2f);
    Cycles(5);
    EXPECT_EQ(mine->accumulatedCoins, 100);
    EXPECT_EQ(MineView::accumulatedCoinsOut["Copper"], 100);
    EXPECT_FLOAT_EQ(mine->fill->fillAmount(), 1.0f);

    CastleView::MineMult = 4;  // the mine boost: 80 a cycle, no practical limit
    Cycles(2);
    EXPECT_EQ(mine->accumulatedCoins, 260);

    saver.savedSlots.clear();  // a save without buildings stops every mine
    Run(6);
    EXPECT_EQ(mine->accumulatedCoins, 260);
}

TEST_F(MineTest, QueuedWorkersAreServedOneAFrameUpToTheirCapacity) {
    mine->SetStore(1200);
    std::vector<TaxView*> workers{Worker(), Worker(), Worker(), Worker()};
    for (TaxView* w : workers) Arrive(w);
    Arrive(workers[0]);  // still inside: not queued twice
    Run(1.45f);
    EXPECT_EQ(mine->QueueLength(), 0u);  // each waits 1.5 s before it queues
    while (mine->QueueLength() < 4) rt.Step(kFrame);
    EXPECT_EQ(mine->QueueLength(), 4u);
    // Served in arrival order on three frames in a row; the fourth waits for coins.
    const int carried[] = {500, 500, 200};
    const int left[] = {700, 200, 0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        rt.Step(kFrame);
        EXPECT_EQ(workers[static_cast<size_t>(k)]->currentCouns, carried[k]);
        EXPECT_EQ(mine->accumulatedCoins, left[k]);
    }
    rt.Step(kFrame);
    EXPECT_EQ(workers[3]->currentCouns, 0);
    EXPECT_EQ(mine->QueueLength(), 1u);
    Cycles(1);
    EXPECT_EQ(workers[3]->currentCouns, 20);
}

TEST_F(MineTest, AWorkerNotYetAtItsTargetIsNotQueued) {
    mine->SetStore(100);
    TaxView* worker = Worker();
    worker->GetComponent<AiStatePatrol>()->_slotPosition = {3, 0};
    Arrive(worker);
    Run(2);
    EXPECT_EQ(mine->QueueLength(), 0u);
    EXPECT_EQ(worker->currentCouns, 0);
}

TEST_F(MineTest, AServedWorkerIsTaggedAndSentHome) {
    mine->SetStore(300);
    TaxView* worker = Worker();
    Arrive(worker);
    Run(1.6f);
    EXPECT_EQ(worker->currentCouns, 300);
    EXPECT_TRUE(worker->gameObject().CompareTag("Enemy"));  // a short pause at the mine first
    Run(1.6f);
    EXPECT_TRUE(worker->gameObject().CompareTag("Tax"));
    EXPECT_EQ(worker->GetComponent<AiStatePatrol>()->destination.Get(), home);
    Arrive(worker);  // carrying coins: not queued again
    Run(2);
    EXPECT_EQ(mine->QueueLength(), 0u);
}

// The heal home takes a tagged worker's coins with the tax office's share and
// skin, then lets it out again after its rest.
TEST_F(MineTest, AWorkerPaysInAtTheHealHomeAndPatrolsAgain) {
    CoinsController coins;
    auto* show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
    show->_coinsController = &coins;
    HealHome* heal = HealHome::Create({0, -4, 0}, 1);
    saver.savedSlots.emplace_back("Tax", 0);
    saver.savedSlots.back().selected = 1;
    TaxView::Mult = 0.2f;
    rt.Step(kFrame);
    EXPECT_EQ(HealHome::TaxPayIn(500), 725);  // R((0.25 + 0.2 + 1) x 500)

    TaxView* worker = Worker();
    worker->currentCouns = 500;
    heal->OnTriggerEnter2D(*worker->GetComponent<Engine::Collider2D>());  // not tagged yet: pays nothing
    EXPECT_EQ(saver.soft, 0);
    EXPECT_EQ(worker->currentCouns, 500);

    worker->gameObject().SetTag("Tax");
    heal->OnTriggerEnter2D(*worker->GetComponent<Engine::Collider2D>());
    EXPECT_EQ(saver.soft, 725);
    EXPECT_EQ(worker->currentCouns, 0);
    EXPECT_TRUE(worker->gameObject().CompareTag("Enemy"));
    EXPECT_FALSE(worker->gameObject().activeSelf());
    Run(2.9f);
    EXPECT_FALSE(worker->gameObject().activeSelf());
    Run(0.2f);
    EXPECT_TRUE(worker->gameObject().activeSelf());
    TaxView::Mult = 1;
}

// The spawner asks for one worker a frame while the tax office allows more
// and some mine point stands on the map.
TEST_F(MineTest, WorkersAreRequestedOneAFrameUpToTheLimit) {
    struct Factory {
        Engine::GameObject* parent = nullptr;
        int requests = 0;
        void SpawnTax() {
            ++requests;
            Engine::GameObject::Create("Worker", &parent->transform());
        }
    } factory;
    Engine::GameObject* parent = Engine::GameObject::Create("TaxWorkers");
    auto* counter = parent->AddComponent<TaxWorkerCounter>();
    factory.parent = parent;
    Engine::DiContainer di;
    di.DeclareSignal<SpawnTaxWorkerSignal>();
    di.Bind<Factory>().FromInstance(&factory);
    di.BindSignal<SpawnTaxWorkerSignal>().ToMethod<Factory>(&Factory::SpawnTax);
    int& requests = factory.requests;
    auto* nav = NavigationProvider::instance.Get();
    Engine::GameObject* taxObject = Engine::GameObject::Create("Tax");
    auto* tax = taxObject->AddComponent<PositionProvider>();
    auto* slots = taxObject->AddComponent<PositionHolder>();
    tax->_melePositionHolder = tax->_rangePositionHolder = slots;
    nav->TaxPositionProvider = tax;
    SpawnTaxWorker spawner(di);

    spawner.Tick();  // no mine point yet
    Engine::GameObject* point = Engine::GameObject::Create("Point");
    slots->_slots.emplace_back(point);
    spawner.Tick();  // no tax office: the limit is 0
    EXPECT_EQ(requests, 0);
    counter->MaxSpawns = 2;
    for (int k = 0; k < 4; ++k) spawner.Tick();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(counter->CurrentCount(), 2);
}

}  // namespace
