/*
 * Opens the monster window through a real window host and checks its texts, figures, events and
 * closing. The fixture registers the battle templates and a window template whose showTeam
 * callback only records its calls, then listens for button and HUD events. Hut spawns a group of a
 * chosen size, Open creates the window for one of its monsters, and the tests read the content
 * component and the recorded lists. Where a test opens a second window, it first closes the
 * current one and steps 60 frames, a full second, to let it go.
 */
#include "battle/MonsterInfo.h"

#include "battle/BattleTemplates.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HWMonsterInfo.h"
#include "battle/LevelBuilder.h"
#include "battle/MonsterInfoBuilder.h"
#include "battle/MonsterView.h"
#include "battle/UnitInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::GameObject;

// A level's window host with the monster window, a bus recording
// "ButtonPressed", the HUD events and every team opening, and huts of goblins
// (attack 10, health 50, level 0) in a 540 x 960 window.
class MonsterInfoTest : public ::testing::Test {
protected:
    // The runtime needs its templates, and the bus its EventManager, before the host and the
    // listeners use them.
    MonsterInfoTest() {
        Engine::Log::SetEcho(false);
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        RegisterBattleTemplates(rt);
        rt.RegisterTemplate("HWMonsterInfo", [this](GameObject& root) {
            MonsterInfo* info = MonsterInfoBuilder::Build(root).content;
            // Stands in for the fight-team section: each call is noted with its monster and boss
            // flag, so tests can check both the order and the count.
            info->showTeam = [this](MonsterView& unit, bool isBoss) { teams.emplace_back(&unit, isBoss); };
        });
        GameObject::Create("Events")->AddComponent<EventManager>();
        EventManager::StartListening(
            "ButtonPressed", EventListener([this](GameObject*, const std::string& p) { pressed.push_back(p); }));
        GameObject* ui = GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        // The host is given just this one window.
        host->_windowsPrefabs = {"HWMonsterInfo"};
        for (HEvent e :
             {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
              HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
            *Dispatcher::OneArgEvent(e) += Dispatcher::OneArgHandler(
                [this, e](const std::any& v) { hud.emplace_back(static_cast<int>(e), std::any_cast<bool>(v)); });
    }
    // The HUD handlers capture the fixture and would be left pointing at a dead object in the
    // static dispatcher.
    ~MonsterInfoTest() override { Dispatcher::ClearAll(); }

    // A hut with `count` goblins spawned (the first `dead` of them killed).
    DefendersSpawner* Hut(const std::string& name, int count, int maxNum = 3, int dead = 0,
                          const char* monster = "mobs/goblin") {
        GameObject* go = rt.Instantiate("Huts/Hut1", {0, 3, 0});
        auto* hut = go->GetComponent<DefendersSpawner>();
        hut->spawnerName = name;
        hut->_maxNum = maxNum;
        // Each pass refills the list with one monster and sets the counter back to 0, so Spawn can
        // be called again and a hut can get as many as `count` asks for.
        for (int i = 0; i < count; ++i) {
            MonsterData goblin(monster, 50, 10, 0, "");
            goblin.monsterLevel = 1;  // shown as level 1, kept as 0
            hut->_monstersData = {goblin};
            hut->countSpawned = 0;
            hut->Spawn(hut->spawnPoint->transform(), hut->defPoint->transform());
        }
        // Only the flag is set and the objects stay in the hut's list, so this exercises the check
        // on `die`, not the one for destroyed units. `dead` must not exceed `count`.
        for (int i = 0; i < dead; ++i) hut->Units()[static_cast<size_t>(i)]->GetComponent<DamageTaker>()->die = true;
        return hut;
    }
    // The window takes its arguments by position, first the name plate and then the monster, both
    // as handles. Null comes back if no window was created.
    MonsterInfo* Open(MonsterView* monster) {
        UnitInfo* label = monster->gameObject().GetComponentInChildren<UnitInfo>();
        GameObject* window = host->CreateWindow<HWMonsterInfo>(std::make_shared<ObjectArray>(
            ObjectArray{std::any(Engine::Ref<UnitInfo>(label)), std::any(Engine::Ref<MonsterView>(monster))}));
        return window ? window->GetComponentInChildren<MonsterInfo>() : nullptr;
    }
    // The hut must have spawned at least one unit, as the last one is used without a check.
    static MonsterView* Newest(const DefendersSpawner& hut) { return hut.LastUnit()->GetComponent<MonsterView>(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }

    Engine::Runtime rt;
    UIHandler* host = nullptr;
    std::vector<std::string> pressed;
    std::vector<std::pair<MonsterView*, bool>> teams;
    std::vector<std::pair<int, bool>> hud;
};

TEST_F(MonsterInfoTest, AHutOfThreeShowsTheGroupTotalsAndThreeShrunkFigures) {
    DefendersSpawner* hut = Hut("1", 3);
    MonsterInfo* info = Open(Newest(*hut));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->attr1->text(), "30");
    EXPECT_EQ(info->attr2->text(), "150");
    // Three monsters shown as level 1 each; the label holds the sum, not the level of one.
    EXPECT_EQ(info->lvlText->text(), "3");
    EXPECT_EQ(info->unitName->text(), "Goblin");
    const std::vector<GameObject*> figures = info->Figures();
    ASSERT_EQ(figures.size(), 3u);
    // These are the default places for a group of three, in list order.
    const Engine::Vector2 places[] = {{-95, 45}, {95, 45}, {0, -55}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(figures[i]->transform().localPosition().x, places[i].x);
        EXPECT_FLOAT_EQ(figures[i]->transform().localPosition().y, places[i].y);
        // All three share the same divisor, the 1.8 cap, and not their count of 3.
        EXPECT_FLOAT_EQ(figures[i]->transform().localScale().x, info->figureScale / 1.8f);
    }
    // The fight is held, the team opens for each monster in turn, and every
    // HUD group but the bottom panel hides.
    EXPECT_EQ(pressed, std::vector<std::string>{"PauseInfo"});
    ASSERT_EQ(teams.size(), 3u);
    // The team callback has to follow the hut's spawn order.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(teams[i].first->gameObject().Name(), hut->Units()[i]->Name());
    EXPECT_FALSE(teams[2].second);
    // Opening sends the flags in this order; event 22, the bottom panel, is absent.
    const std::vector<std::pair<int, bool>> hidden{{14, false}, {19, false}, {21, false}, {20, false}};
    EXPECT_EQ(hud, hidden);
    Frame();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "monster_info.png"));
}

TEST_F(MonsterInfoTest, GroupSizesLayOutAtMostThreeFiguresAndCountEveryLivingMonster) {
    struct Case {
        int spawned, dead;
        size_t figures;
        const char *attack, *health, *level;
        float shrink;
    };
    // In the third case five monsters give totals of 50 and 250 but only three figures. In the
    // fourth, one of three is dead, so totals, figures and shrink are those of a pair.
    const Case cases[] = {
        {1, 0, 1, "10", "50", "1", 1},
        {2, 0, 2, "20", "100", "2", 1.8f},
        {5, 0, 3, "50", "250", "5", 1.8f},
        {3, 1, 2, "20", "100", "2", 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spawned) + " spawned, " + std::to_string(c.dead) + " dead");
        // Every case gets a new hut; those of earlier cases stay in the scene but don't enter the
        // totals, which come from the opened monster's own hut.
        DefendersSpawner* hut = Hut("1", c.spawned, 5, c.dead);
        MonsterInfo* info = Open(Newest(*hut));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->attr1->text(), c.attack);
        EXPECT_EQ(info->attr2->text(), c.health);
        EXPECT_EQ(info->lvlText->text(), c.level);
        ASSERT_EQ(info->Figures().size(), c.figures);
        // Figure() is the last one built, so this also covers the shrink of the final place: 150
        // for one monster, about 83.3 for more.
        EXPECT_FLOAT_EQ(info->Figure()->transform().localScale().y, info->figureScale / c.shrink);
        info->HideUnitInfo();
        Frame(60);
    }
}

TEST_F(MonsterInfoTest, AMonsterWithoutAHutShowsItselfAndALoneBossShowsLargeOnTheBossBackground) {
    GameObject* loner = rt.Instantiate("mobs/goblin", {0, 0, 0});
    auto* view = loner->GetComponent<MonsterView>();
    // The setter takes the level as shown, so 4 here must read "4" in the window.
    view->SetLvl(4);
    MonsterInfo* info = Open(view);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->lvlText->text(), "4");
    EXPECT_EQ(info->classText->text(), "Monster");
    ASSERT_EQ(info->Figures().size(), 1u);
    EXPECT_FLOAT_EQ(info->Figure()->transform().localPosition().x, 0);
    // Without a hut the monster can't count as a boss, so the flag is false.
    EXPECT_EQ(teams.back(), std::make_pair(view, false));
    info->HideUnitInfo();
    Frame(60);

    // The hut's name "boss" makes its monster a boss, and the limit of 1 makes it a lone one,
    // which together select the large scale.
    DefendersSpawner* boss = Hut("boss", 1, 1, 0, "mobs/chest");
    info = Open(Newest(*boss));
    ASSERT_NE(info, nullptr);
    // A single figure has a shrink of 1, so the boss scale arrives undivided.
    EXPECT_FLOAT_EQ(info->Figure()->transform().localScale().x, info->bossScale);
    EXPECT_EQ(info->_bgEnemy->sprite(), info->_bgBoss);
    EXPECT_TRUE(teams.back().second);
    EXPECT_EQ(info->Figure()->GetComponent<Engine::Image>()->sprite(), "chest");  // drawn by its picture
    Frame();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "monster_info_chest.png"));
}

TEST_F(MonsterInfoTest, TheCloseControlReleasesTheFightAndTheWindowClosesOnce) {
    DefendersSpawner* hut = Hut("1", 1);
    MonsterInfo* info = Open(Newest(*hut));
    ASSERT_NE(info, nullptr);
    auto* window = rt.FindObjectOfType<HWMonsterInfo>();
    // Forgets the flags sent on opening, so the list below covers closing alone.
    hud.clear();
    info->HideUnitInfo();
    // Hiding again while the window is already closing must add neither a button event nor a
    // second round of HUD flags, as the exact comparisons below show.
    window->Hide();
    EXPECT_EQ(pressed, (std::vector<std::string>{"PauseInfo", "ResumeInfo"}));
    const std::vector<std::pair<int, bool>> shown{{19, true}, {20, true}, {21, true}, {14, true}};
    EXPECT_EQ(hud, shown);
    Frame(60);
    EXPECT_EQ(rt.FindObjectOfType<HWMonsterInfo>(), nullptr);
}

TEST_F(MonsterInfoTest, ATapOpensTheWindowOnlyForAShowableMonsterOffBossLevels) {
    DefendersSpawner* hut = Hut("1", 1);
    GameObject& monster = *hut->LastUnit();
    // A hut whose road is not yet open keeps its window shut.
    GameObject* road = GameObject::Create("Road");
    // The hut is otherwise ready to show, so the inactive road alone must account for the null
    // result.
    road->SetActive(false);
    hut->pathAllowShow = road;
    EXPECT_EQ(HWMonsterInfo::OpenOnTap(*host, monster), nullptr);
    road->SetActive(true);
    auto* builder = GameObject::Create("LevelBuilder")->AddComponent<LevelBuilder>();
    // The tap check reads the level through this static pointer, so the test sets it by hand.
    LevelBuilder::instance = builder;
    // The same monster opens nothing while the flag is set and opens the window once it is
    // cleared.
    builder->boss = true;
    EXPECT_EQ(HWMonsterInfo::OpenOnTap(*host, monster), nullptr);
    builder->boss = false;
    GameObject* window = HWMonsterInfo::OpenOnTap(*host, monster);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<HWMonsterInfo>()->ShownInfo()->unitName, "Goblin");
    // A monster without an active name plate opens nothing.
    GameObject* chest = rt.Instantiate("mobs/chest", {0, 0, 0});
    EXPECT_EQ(HWMonsterInfo::OpenOnTap(*host, *chest), nullptr);
    // The builder belongs to this test's runtime, so the static pointer must not outlive it into
    // the next test.
    LevelBuilder::instance = nullptr;
}

}  // namespace
