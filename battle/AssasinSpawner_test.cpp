/*
 * Drives the spawner through whole runtime frames and watches its unit, bar and frame, then checks
 * the princess animation and the capture zone in the same scene. The fixture builds a complete
 * spawner but leaves the save without a tax office, so each spawner test chooses its economy
 * first. Time passes only through Run, which makes waits exact to a frame.
 */
#include "battle/AssasinSpawner.h"

#include "battle/AiAssasinStatePatrol.h"
#include "battle/Attack.h"
#include "battle/BattleTemplates.h"
#include "battle/CapturePoint.h"
#include "battle/DamageTaker.h"
#include "battle/LoadDBArmatures.h"
#include "battle/PositionProvider.h"
#include "battle/PrincessView.h"
#include "battle/Waypoint.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;

constexpr float kFrame = 0.1f;

// A level with the assassin spawner: its spawn point carries the first
// waypoint, its bar sits in a frame, its assassins walk to one provider.
class LevelObjectsScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        // Works reads the save through this global, so the tests change the fixture's saver and
        // the spawner sees it on the next frame.
        Game::Data::saver = &saver;
        RegisterBattleTemplates(rt);
        rt.RegisterScene("Level", [](Engine::Scene&) {});
        rt.LoadSceneNow("Level");
        GameObject* go = GameObject::Create("Spawner");
        spawner = go->AddComponent<AssasinSpawner>();
        spawner->template_ = "mobs/assassin";
        // The spawner's own object serves as spawn point and first waypoint, which satisfies both
        // conditions of TryToSpawn.
        spawner->spawnPoint = go;
        spawner->_positions.emplace_back(go->AddComponent<Waypoint>());
        // The second entries differ from the first in all four arrays, so a spawn that moved on to
        // them would show up.
        spawner->reward = {30, 99};
        spawner->items = {"Sword_Rare", "Bow"};
        spawner->hp = {60, 99};
        spawner->attack = {4, 99};
        spawner->posProvider = GameObject::Create("Slots")->AddComponent<PositionProvider>();
        frame = GameObject::Create("Frame", &go->transform());
        spawner->fill = GameObject::Create("Fill", &frame->transform())->AddComponent<Engine::Image>();
    }
    void TearDown() override { Game::Data::saver = nullptr; }
    // The small margin keeps rounding in the summed time from adding a step: Run(0.1f) takes
    // exactly one frame and Run(1) takes ten.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Step(kFrame);
    }
    void Economy(bool tax, std::vector<std::string> rebuilt) {
        saver.savedSlots.clear();
        if (tax) saver.savedSlots.emplace_back("Tax", 0);
        saver.rebuilded = std::move(rebuilt);
    }

    // Members are destroyed in reverse order, so the runtime goes before the save.
    Saver saver;
    Engine::Runtime rt;
    AssasinSpawner* spawner = nullptr;
    GameObject* frame = nullptr;
};

TEST_F(LevelObjectsScene, TheAssassinsComeOnlyWithTheTaxOfficeAndARebuiltMine) {
    struct Case {
        bool tax;
        std::vector<std::string> rebuilt;
        bool works;
    };
    // The cases cover all mines without the tax office, the tax office without a mine, and a
    // rebuilt "Mill", which does not count as a mine.
    for (const Case& c :
         {Case{false, {"Copper", "Silver", "Gold"}, false}, Case{true, {}, false}, Case{true, {"Mill", "Silver"}, true},
          Case{true, {"Mill"}, false}, Case{true, {"Gold"}, true}}) {
        SCOPED_TRACE(std::to_string(c.tax) + " " + std::to_string(c.rebuilt.size()));
        Economy(c.tax, c.rebuilt);
        EXPECT_EQ(AssasinSpawner::Works(), c.works);
    }
    Economy(false, {"Copper", "Silver", "Gold"});
    // Shown by hand first, so that a hidden frame afterwards proves that Update hid it.
    frame->SetActive(true);
    // Longer than the 10 s cooldown, so the missing tax office is what holds the assassin back.
    Run(12);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(spawner->_lastUnit);
}

TEST_F(LevelObjectsScene, TheFirstAssassinComesAtOnceAndTheNextTenSecondsAfterItIsGone) {
    Economy(true, {"Copper"});
    // One frame is enough because Start fills the counter.
    Run(kFrame);
    GameObject* first = spawner->_lastUnit.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(frame->activeSelf());
    const auto* taker = first->GetComponent<DamageTaker>();
    EXPECT_EQ(taker->hitpoints, 60);
    EXPECT_EQ(taker->currentHitpoints, 60);
    EXPECT_EQ(taker->coinsReward, 30);
    EXPECT_EQ(taker->itemReward, "Sword_Rare");
    EXPECT_EQ(Attack::Of(*first)->damage, 4);
    EXPECT_EQ(first->GetComponent<AiAssasinStatePatrol>()->_positionProvider.Get(), spawner->posProvider.Get());
    EXPECT_FALSE(spawner->Marked());

    Run(20);  // nothing more while the first one lives
    EXPECT_EQ(spawner->_lastUnit.Get(), first);
    // The counter has had 20 s to pass the cooldown by now, so the wait that follows proves that
    // the loss restarts it.
    Engine::Object::Destroy(first);
    // This stops just short of the 10 s wait; the 0.5 s run below crosses it with a few frames to
    // spare for the one that notices the loss.
    Run(9.8f);
    EXPECT_FALSE(spawner->_lastUnit);
    EXPECT_LT(spawner->fill->fillAmount(), 1.f);
    Run(0.5f);
    ASSERT_TRUE(spawner->_lastUnit);
    EXPECT_EQ(spawner->_lastUnit->GetComponent<DamageTaker>()->hitpoints, 60);  // always the first entries
}

TEST_F(LevelObjectsScene, WithoutATemplateOrAFirstWaypointNothingIsSent) {
    Economy(true, {"Copper"});
    // A name that is not empty gets past the first check and leaves the refusal to HasTemplate.
    spawner->template_ = "mobs/none";
    EXPECT_FALSE(spawner->TryToSpawn());
    // The template is valid again, so only the missing waypoint can cause the second refusal.
    spawner->template_ = "mobs/assassin";
    spawner->_positions.clear();
    EXPECT_FALSE(spawner->TryToSpawn());
    // Update meets the same refusal when it tries by itself.
    Run(1);
    EXPECT_FALSE(spawner->_lastUnit);
}

TEST_F(LevelObjectsScene, APrincessCheersOnceThenJumps) {
    Engine::ArmatureFactory& factory = Engine::ArmatureFactory::Shared();
    // The factory is shared by the whole process, so it is emptied to prove that the loader brings
    // the data in.
    factory.Clear();
    auto* loader = GameObject::Create("Loader")->AddComponent<LoadDBArmatures>();
    loader->_datas = {"Princess"};
    Run(kFrame);
    ASSERT_TRUE(factory.HasDataSet("Princess"));
    GameObject* go = GameObject::Create("Princess");
    auto* view = go->AddComponent<PrincessView>();
    view->_arm = factory.BuildArmatureComponent("Princess", "Princess", go);
    view->PlayEnd();
    EXPECT_EQ(view->_arm->animation().lastAnimationName(), "happy");
    // Two frames beyond the clip's length leave room for the change to the next animation.
    Run(view->_arm->animation().Duration("happy") + 2 * kFrame);
    EXPECT_EQ(view->_arm->animation().lastAnimationName(), "jump");
    EXPECT_TRUE(view->_arm->animation().isPlaying());
}

TEST_F(LevelObjectsScene, ACapturedUnitIsRemovedAndReported) {
    GameObject::Create("Events")->AddComponent<EventManager>();
    std::vector<GameObject*> captured;
    struct Listener : Engine::Component {
        std::vector<GameObject*>* out = nullptr;
        void On(GameObject* unit, const std::string&) { out->push_back(unit); }
    };
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    listener->out = &captured;
    EventManager::StartListening("Captured", EventListener(listener, &Listener::On));
    GameObject* unit = GameObject::Create("Unit");
    unit->AddComponent<DamageTaker>();
    // The collider sits on a child, so the zone has to report the unit above it and not the object
    // it touched.
    auto* zone = GameObject::Create("Zone", &unit->transform())->AddComponent<Engine::CircleCollider2D>();
    auto* point = GameObject::Create("Goal")->AddComponent<CapturePoint>();
    // Called directly, so the test needs no physics overlap.
    point->OnTriggerEnter2D(*zone);
    EXPECT_EQ(captured, std::vector<GameObject*>{unit});
    // A raw pointer could not tell that the unit is gone, while a Ref turns empty. The frame below
    // lets the removal take effect.
    Engine::Ref<GameObject> ref(unit);
    Run(kFrame);
    EXPECT_FALSE(ref);
}

}  // namespace
