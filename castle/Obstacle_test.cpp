/*
 * Tests the obstacle's clock, its storing and return, its two windows and its table, in a hero
 * scene with a device clock moved by hand. Obstacles are made with the real builder, while heroes
 * are put straight into the target's team and the zone's count is set directly, so no walking is
 * involved. Time in play passes through rt.Step and time away through the manual clock. The second
 * fixture adds the pickaxe panel with its wallet and fog.
 */
#include "battle/AiCountCollider.h"
#include "battle/FogController.h"
#include "battle/MonsterView.h"
#include "castle/HWRiver.h"
#include "castle/ObstacleInfo.h"
#include "castle/ObstacleSpawner.h"
#include "castle/ObstacleTemplates.h"
#include "castle/ObstacleView.h"
#include "castle/PickController.h"
#include "heroes/HeroTestScene.h"
#include "heroes/TeamController.h"
#include "platform/core/DeviceClock.h"
#include "platform/render/Screen.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Prefs = Engine::PlayerPrefs;

// One obstacle beside the hero factory's field, its clock on a manual device
// clock, and a window host for the obstacle window.
class ObstacleTest : public HeroTestScene {
protected:
    ObstacleTest() {
        Engine::DeviceClock::Install(&clock);
        // The prefs and the team marks outlive a single test, so a crossing left by an earlier one
        // would otherwise be taken up here.
        for (const char* key : {"ObstacleEndTime", "ObstacleFighters", "ObstacleCurrentSeconds", "ObstacleName"})
            Prefs::DeleteKey(key);
        TeamController::Marks().clear();
        ObstacleTemplates::RegisterWindow(rt);
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        ObstacleTemplates::AddWindow(*host);
        // Gives the full 360 s and no clearing reward unless a test picks the first level.
        saver.level = 1;
    }
    ~ObstacleTest() override {
        TeamController::Marks().clear();
        // Takes the manual clock out before this fixture's member is destroyed; the device clock
        // would otherwise keep a dangling pointer.
        Engine::DeviceClock::Install(nullptr);
    }

    ObstacleSpawner* Obstacle(const std::string& name = "Tree") {
        ObstacleSpawner* o =
            ObstacleTemplates::Build(Engine::GameObject::Create("Map")->transform(), {name, "", {5, 5}}, nullptr);
        // Lets Awake and Start run, so the returned obstacle has already taken up or dropped a
        // stored crossing.
        rt.Step(0.02f);
        return o;
    }
    std::vector<HeroView*> Heroes(int n) {
        std::vector<HeroView*> out;
        for (int i = 0; i < n; ++i) {
            // Numbered from the save's list, so names stay unique over several calls and match the
            // hero's index there.
            const std::string name = "h" + std::to_string(saver.heroes.size());
            Add(name);
            factory->Spawn(name);
            // The unit just spawned is the last child of the field.
            out.push_back(Unit(field->transform().childCount() - 1));
        }
        rt.Step(0.02f);
        return out;
    }
    static void Send(ObstacleSpawner& o, const std::vector<HeroView*>& heroes) {
        for (HeroView* h : heroes) o.Target()->Fighters()->emplace_back(&h->gameObject());
        // One is enough for any number of heroes: the spawner asks only whether the zone is empty
        // and takes its speed from the team.
        o.aiCountCollider->countIn = 1;
    }
    // Seconds of play until the obstacle's target is gone.
    float ClearTime(ObstacleSpawner& o) {
        float t = 0;
        // The limit of 1000 s ends the loop if the target never goes. The record is not saved yet
        // when this returns, because Clear needs a further step, which the tests add.
        while (o.LastUnit() && t < 1000) {
            rt.Step(0.05f);
            t += 0.05f;
        }
        return t;
    }
    HWRiver* Window(ObstacleSpawner& o) {
        // The same arguments as a tap on the obstacle gives: an empty first value, then the view.
        Engine::GameObject* go = host->CreateWindowNamed(
            "HWRiver",
            std::make_shared<ObjectArray>(ObjectArray{std::any(), std::any(Engine::Ref<ObstacleView>(o.obstacle))}));
        return go ? go->GetComponent<HWRiver>() : nullptr;
    }

    // A fixed start, so the time away depends only on how far a test moves the clock.
    Engine::ManualClockSource clock{Engine::FromDateParts(2026, 12, 27, 12, 0, 0)};
    UIHandler* host = nullptr;
};

TEST_F(ObstacleTest, MoreHeroesClearFasterAndTheFirstLevelIsShort) {
    struct Case {
        int level, heroes;
        float seconds;
    };
    // The times follow from the rates: 360 / 1.5 = 240 and 360 / 3 = 120, and on the first level
    // 15 / 1.5 = 10 and 15 / 3 = 5.
    for (const Case c :
         {Case{1, 1, 360}, Case{1, 2, 240}, Case{1, 3, 120}, Case{0, 1, 15}, Case{0, 2, 10}, Case{0, 3, 5}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.heroes));
        saver.level = c.level;
        saver.obstacles.clear();
        ObstacleSpawner* o = Obstacle("Tree" + std::to_string(c.level) + std::to_string(c.heroes));
        Send(*o, Heroes(c.heroes));
        // Allows for about two steps of 0.05 s.
        EXPECT_NEAR(ClearTime(*o), c.seconds, 0.11f);
        rt.Step(0.05f);
        ASSERT_EQ(saver.obstacles.size(), 1u);
        EXPECT_FALSE(o->gameObject().activeSelf());
    }
}

TEST_F(ObstacleTest, TheClockRunsOnlyWhileHeroesStandInTheZone) {
    ObstacleSpawner* o = Obstacle();
    Send(*o, Heroes(2));
    o->aiCountCollider->countIn = 0;
    // Ten seconds with an empty zone must leave the timer untouched although two heroes are in the
    // team.
    for (int i = 0; i < 20; ++i) rt.Step(0.5f);
    EXPECT_FLOAT_EQ(o->timer, ObstacleSpawner::kFullTime);
    o->aiCountCollider->countIn = 1;
    rt.Step(0.2f);
    // Two heroes do 0.2 * 1.5 = 0.3 s of work in this step.
    EXPECT_NEAR(o->timer, 360 - 0.3f, 1e-3f);
    // 359.7 / 1.5 = 239.8, cut to 239 seconds of waiting.
    EXPECT_EQ(o->text->text(), "<sprite=25>3m 59s");
}

TEST_F(ObstacleTest, ACrossingGoesOnWhileAwayAndIsTakenUpOnReturn) {
    std::vector<HeroView*> heroes = Heroes(3);
    ObstacleSpawner* o = Obstacle();
    // The first hero is left out so that the stored indices, 1 and 2, differ from the slot
    // numbers, 0 and 1.
    Send(*o, {heroes[1], heroes[2]});
    o->timer = 200;
    o->OnApplicationPause(true);
    EXPECT_EQ(Prefs::GetInt("ObstacleFighters"), 2);
    EXPECT_EQ(Prefs::GetInt("ObstacleCurrentSeconds"), 200);
    EXPECT_EQ(Prefs::GetInt("ObstacleFighter0"), 1);
    EXPECT_EQ(Prefs::GetInt("ObstacleFighter1"), 2);
    // The app is away: no frame runs before the next start.
    Engine::Object::DestroyImmediate(&o->gameObject());

    // Back after 60 s: 80 s left, the same two heroes sent again after 0.8 s.
    clock.AdvanceSeconds(60);
    ObstacleSpawner* again = Obstacle();
    // 200 - 60 * 2 = 80. The step inside Obstacle takes nothing more off, because the team is
    // still empty.
    EXPECT_NEAR(again->timer, 80, 0.01f);
    EXPECT_FALSE(Prefs::HasKey("ObstacleEndTime"));
    // One second in all, enough to get past the wait of 0.8 s before the heroes are sent.
    for (int i = 0; i < 50; ++i) rt.Step(0.02f);
    const FighterList& team = *again->Target()->Fighters();
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0].Get(), &heroes[1]->gameObject());
    EXPECT_EQ(team[1].Get(), &heroes[2]->gameObject());
    // The restored target must be marked, or its heroes would count as free for other obstacles.
    EXPECT_TRUE(TeamController::InMarks(again->Target()));
}

// The first level's mana is added to a stored amount that may already be
// the largest number: it stays there rather than turning negative.
TEST_F(ObstacleTest, TheFirstLevelsManaStopsAtTheLargestAmount) {
    saver.level = 0;
    // Only 100 below the largest int, so adding 900 would overflow.
    saver.xp = std::numeric_limits<int>::max() - 100;
    ObstacleSpawner* o = Obstacle();
    Send(*o, Heroes(3));
    ClearTime(*o);
    rt.Step(0.05f);
    ASSERT_EQ(saver.obstacles.size(), 1u);
    EXPECT_EQ(saver.xp, std::numeric_limits<int>::max());
}

TEST_F(ObstacleTest, ReturningAfterTheWorkIsDoneClearsItAtStartWithoutTheReward) {
    saver.level = 0;
    ObstacleSpawner* o = Obstacle();
    Send(*o, Heroes(2));
    // Set by hand above the first level's 15 s; the stored seconds are not limited by the level's
    // time.
    o->timer = 200;
    o->OnApplicationQuit();
    // The app is away: no frame runs before the next start.
    Engine::Object::DestroyImmediate(&o->gameObject());
    // Two heroes over 100 s do exactly the 200 s that were left, which tests the edge where the
    // rest is 0.
    clock.AdvanceSeconds(100);
    ObstacleSpawner* again = Obstacle();
    rt.Step(0.02f);
    // The extra step gives Update a chance to run after Start; it must not add a second record.
    ASSERT_EQ(saver.obstacles.size(), 1u);
    EXPECT_EQ(saver.obstacles[0].name, "Tree");
    // Work finished while away pays no mana, even on the first level.
    EXPECT_EQ(saver.xp, 0);
    EXPECT_FALSE(again->gameObject().activeSelf());
    for (const char* key : {"ObstacleEndTime", "ObstacleFighters", "ObstacleFighter0", "ObstacleFighter1"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(ObstacleTest, AStoredEndTimeAtTheEdgesOfTheClockOrNoTimeAtAllIsTakenUpSafely) {
    struct Case {
        const char* end;
        bool cleared;  // the time away finished the work
    };
    // The smallest number becomes the clock's earliest time, so the time away is huge and the work
    // done. The largest lies in the future and counts as no time away, and a text that is no time
    // counts as 0 seconds.
    for (const Case c : {Case{"-9223372036854775808", true}, Case{"9223372036854775807", false},
                         Case{"12 o'clock", false}, Case{"", false}}) {
        SCOPED_TRACE(std::string("\"") + c.end + "\"");
        saver.obstacles.clear();
        Prefs::SetString("ObstacleEndTime", c.end);
        Prefs::SetInt("ObstacleFighters", 2);
        Prefs::SetInt("ObstacleCurrentSeconds", 100);
        Prefs::SetString("ObstacleName", "Tree");
        ObstacleSpawner* o = Obstacle();
        EXPECT_EQ(saver.obstacles.size(), c.cleared ? 1u : 0u);
        if (!c.cleared) {
            EXPECT_FLOAT_EQ(o->timer, 100);
        }
        EXPECT_FALSE(Prefs::HasKey("ObstacleEndTime"));
        // Removes this case's obstacle before the next one with the same name is built.
        Engine::Object::DestroyImmediate(&o->gameObject());
    }
}

TEST_F(ObstacleTest, StoredKeysOfAnotherObstacleOrWithoutFightersAreNotTakenUp) {
    ObstacleSpawner* idle = Obstacle("Idle");
    idle->OnApplicationPause(true);  // nobody sent: nothing stored
    EXPECT_FALSE(Prefs::HasKey("ObstacleEndTime"));
    // A crossing of another obstacle with 10 s left; Tree must neither use its time nor keep its
    // keys.
    Prefs::SetString("ObstacleEndTime", std::to_string(Engine::DeviceClock::NowTicks()));
    Prefs::SetInt("ObstacleFighters", 2);
    Prefs::SetInt("ObstacleCurrentSeconds", 10);
    Prefs::SetString("ObstacleName", "River");
    // Deleting the keys must reach the fighter slots as well, not just the four named keys.
    Prefs::SetInt("ObstacleFighter0", 99);
    ObstacleSpawner* tree = Obstacle("Tree");
    EXPECT_FLOAT_EQ(tree->timer, ObstacleSpawner::kFullTime);
    EXPECT_FALSE(Prefs::HasKey("ObstacleEndTime"));
    EXPECT_FALSE(Prefs::HasKey("ObstacleFighter0"));
}

TEST_F(ObstacleTest, TheWindowCountsFreeHeroesAndShowsTheirTime) {
    std::vector<HeroView*> heroes = Heroes(5);
    ObstacleSpawner* o = Obstacle();
    HWRiver* w = Window(*o);
    ASSERT_NE(w, nullptr);
    // Five heroes are free, but the window starts at the limit of three.
    EXPECT_EQ(w->HeroCount(), 3);
    // Three heroes need 360 / 3 = 120 s.
    EXPECT_EQ(w->_timer->text(), "2m");
    EXPECT_FALSE(w->_btnRight->interactable());
    w->OnLeft();
    w->OnLeft();
    EXPECT_EQ(w->_labelHeroesCounter->text(), "1");
    EXPECT_EQ(w->_timer->text(), "6m");
    EXPECT_FALSE(w->_btnLeft->interactable());
    w->OnRight();
    // Back at two heroes: 360 / 1.5 = 240 s.
    EXPECT_EQ(w->_timer->text(), "4m");

    // Heroes in another team are not free; heroes already at this obstacle are.
    MonsterView* other = Engine::GameObject::Create("Other")->AddComponent<MonsterView>();
    // Takes four of the five heroes into another team and leaves only the last, who is then put
    // into this obstacle's own team.
    for (int i = 0; i < 4; ++i) other->Fighters()->emplace_back(&heroes[static_cast<size_t>(i)]->gameObject());
    TeamController::Marks().push_back({other, Engine::Ref<Engine::Component>(other)});
    o->Target()->Fighters()->emplace_back(&heroes[4]->gameObject());
    EXPECT_EQ(w->GetActive(), std::vector<HeroView*>{heroes[4]});
    TeamController::Marks().clear();
    o->Target()->Fighters()->clear();

    saver.level = 0;
    w->UpdateUI();
    EXPECT_EQ(w->_timer->text(), "15s");
}

TEST_F(ObstacleTest, WithNoFreeHeroTheWindowSendsNothing) {
    ObstacleSpawner* o = Obstacle();
    HWRiver* w = Window(*o);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_labelHeroesCounter->text(), "0");
    // With nobody to send, the time shown is the full 360 s at a speed of 1.
    EXPECT_EQ(w->_timer->text(), "6m");
    EXPECT_FALSE(w->_btnGo->interactable());
    EXPECT_FALSE(w->_btnBuySpeed->interactable());
}

TEST_F(ObstacleTest, GemsFinishOnlyTheBoughtCrossing) {
    std::vector<HeroView*> heroes = Heroes(2);
    ObstacleSpawner* bought = Obstacle("Bought");
    ObstacleSpawner* later = Obstacle("Later");
    // One gem short of the price: nothing may be paid, sent or sped up.
    saver.hard = 14;
    Window(*bought)->OnBuySpeed();
    EXPECT_EQ(saver.hard, 14);
    EXPECT_TRUE(bought->Target()->Fighters()->empty());
    EXPECT_EQ(bought->mult, 1);

    saver.hard = 15;
    Window(*bought)->OnBuySpeed();
    EXPECT_EQ(saver.hard, 0);
    EXPECT_EQ(bought->Target()->Fighters()->size(), 2u);
    // Two steps are needed: the first Update destroys the target, the next finds it gone and
    // clears the obstacle.
    rt.Step(0.02f);
    rt.Step(0.02f);
    EXPECT_FALSE(bought->gameObject().activeSelf());
    // The factor belongs to one spawner, so the second obstacle keeps its normal speed.
    EXPECT_EQ(later->mult, 1);
    EXPECT_TRUE(later->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST_F(ObstacleTest, AClearedObstacleLeavesItsMarkAndTheTableGivesRoadFogAndMark) {
    Engine::GameObject* map = Engine::GameObject::Create("Map");
    // Road 0 leaves the obstacle open to taps; 2 is its fog place, and the last value is the
    // sprite left behind.
    ObstacleSpawner* o =
        ObstacleTemplates::Build(map->transform(), {"Tree", "", {5, 5}, 0, 2, "obstacle_tree_cleared"}, nullptr);
    rt.Step(0.02f);
    ASSERT_TRUE(o->obstacle->TurnOn);
    EXPECT_FALSE(o->obstacle->TurnOn->activeSelf());
    EXPECT_EQ(o->obstacle->FogIndex, 2);
    Send(*o, Heroes(3));
    ClearTime(*o);
    rt.Step(0.05f);
    EXPECT_FALSE(o->gameObject().activeSelf());
    // The mark stays visible after the obstacle is hidden because it is placed beside it and not
    // under it.
    EXPECT_TRUE(o->obstacle->TurnOn->activeSelf());

    // The second row leaves Road, Fog and Cleared empty to show that the defaults hold.
    dir.Write("Obstacles.csv",
              "Level,Name,Sprite,X,Y,Road,Fog,Cleared\n2,River,river,1,2,3,1,planks\n2,Log,log,0,0,,,\n");
    Engine::GameDataBase tables(dir.Path());
    const auto placed = ObstacleTemplates::ForLevel(tables, 2);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].road, 3);
    EXPECT_EQ(placed[0].fog, 1);
    EXPECT_EQ(placed[0].cleared, "planks");
    EXPECT_EQ(placed[1].road, 0);
    EXPECT_EQ(placed[1].cleared, "");
}

// The pickaxe panel over one obstacle, with the scene's pickaxe wallet and a
// fog of two places.
class ObstacleInfoTest : public ObstacleTest {
protected:
    ObstacleInfoTest() {
        fogPoint = Engine::GameObject::Create("Fog");
        // Two places, at x = 0 and x = 4; fog index 1 picks the second.
        for (float x : {0.f, 4.f}) {
            Engine::GameObject* at = Engine::GameObject::Create("FogPlace");
            at->transform().SetPosition({x, 0, 0});
            places.emplace_back(at);
        }
        fog = std::make_unique<FogController>(fogPoint, places);
        info = ObstacleTemplates::PlaceInfoPanel(*host);
        // The panel builder leaves both controllers unset, so the scene's own are put in here.
        info->_pickController = &picks;
        info->_fogController = fog.get();
        obstacle = Obstacle("Rock");
        // Set after building, because the helper passes no fog place.
        obstacle->obstacle->FogIndex = 1;
        // Gives the panel's Start a chance to hide it before the test begins.
        rt.Step(0.02f);
    }

    PickController picks;
    Engine::GameObject* fogPoint = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> places;
    std::unique_ptr<FogController> fog;
    ObstacleInfo* info = nullptr;
    ObstacleSpawner* obstacle = nullptr;
};

TEST_F(ObstacleInfoTest, ATapOnTheObstacleShowsThePicksAndOnlyAPaidPickBreaksTheRock) {
    EXPECT_FALSE(info->gameObject().activeSelf());
    saver.picks = 0;
    // Passes the obstacle's target, a child, and not the root; the panel must still find the view
    // that belongs to it.
    info->UserClick(obstacle->LastUnit(), "");
    ASSERT_TRUE(info->gameObject().activeSelf());
    EXPECT_EQ(info->Shown(), obstacle->obstacle);
    EXPECT_EQ(info->_pickCount->text(), "0");
    Engine::Screen::SetSize(540, 960);
    Engine::UISystem::SetScreenSize(540, 960);
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "obstacle_info.png"));
    EXPECT_TRUE(saver.obstacles.empty()) << "opening the panel does not clear the obstacle";
    // Without a pickaxe no record is saved and the obstacle stays.
    info->UsePick();
    EXPECT_TRUE(saver.obstacles.empty());
    EXPECT_TRUE(obstacle->gameObject().activeSelf());

    saver.picks = 2;
    info->UsePick();
    EXPECT_EQ(saver.picks, 1);
    ASSERT_EQ(saver.obstacles.size(), 1u);
    EXPECT_EQ(saver.obstacles[0].name, "Rock");
    // The record's index holds the number of rocks broken so far.
    EXPECT_EQ(saver.obstacles[0].index, 1);
    EXPECT_FALSE(obstacle->gameObject().activeSelf());
    EXPECT_FALSE(info->gameObject().activeSelf());
    EXPECT_TRUE(fog->Moving());
    // Four seconds in steps of 0.02; the fog is ticked by hand because it is not driven by the
    // runtime here.
    for (int i = 0; i < 200; ++i) {
        rt.Step(0.02f);
        fog->Tick();
    }
    EXPECT_NEAR(fogPoint->transform().position().x, 4.f, 1e-3f);

    // A click on nothing must leave the panel closed.
    info->UserClick(nullptr, "");
    EXPECT_FALSE(info->gameObject().activeSelf());
}

TEST_F(ObstacleInfoTest, TheAdvertPickIsFreeAndARecordAlreadySavedIsCarriedOn) {
    saver.picks = 0;
    // Another obstacle's record comes first, so this one's is expected at position 1 and must be
    // found by name.
    saver.obstacles.push_back(ObstacleData("Other"));
    info->ShowUnitInfo(*obstacle->obstacle);
    info->UsePickAds();
    EXPECT_EQ(saver.picks, 0);
    ASSERT_EQ(saver.obstacles.size(), 2u);
    EXPECT_EQ(saver.obstacles[1].index, 1);
    Engine::GameObject* rocks = info->_rockParent.Get();
    // One rock is broken, so only the first picture changes.
    EXPECT_EQ(rocks->transform().GetChild(0)->gameObject().GetComponent<Engine::Image>()->sprite(), "rock_broken");
    EXPECT_EQ(rocks->transform().GetChild(1)->gameObject().GetComponent<Engine::Image>()->sprite(), "rock_whole");
    info->ShowUnitInfo(*obstacle->obstacle);
    info->UsePickAds();
    // A second use raises the existing record's index to 2 and adds no new record.
    EXPECT_EQ(saver.obstacles.size(), 2u);
    EXPECT_EQ(saver.obstacles[1].index, 2);
}

}  // namespace
