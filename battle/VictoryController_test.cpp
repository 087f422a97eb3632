/*
 * Plays the end of a level against a real runtime, with time moved by hand in fixed steps.
 * VictoryTest builds the level interface over its own item table and save, then checks the reward
 * choice, the timing of the window, what Next changes and how failures are handled.
 * VictoryAdvertTest adds the advert service and checks when the second item is paid. Both fixtures
 * get the controller from VictoryWindowBuilder::Build, so the button wiring is tested along with
 * the logic. The usual order is SetItem, ShowEndWindow, more than 3.5 s of steps, then a press.
 */
#include "battle/VictoryController.h"

#include "battle/AiStateIdle.h"
#include "battle/AiStatePatrol.h"
#include "battle/HWStartLevel.h"
#include "battle/LevelWindows.h"
#include "battle/VictoryWindowBuilder.h"
#include "battle/worldmap/HWLevelsMap.h"
#include "items/HWItemInfo.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceSettings.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Screen.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "services/AdsManager.h"
#include "services/ServicesFixture.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A level's interface with the window host, the item card, the world map and
// the victory window over a six-item table, the save published and the HUD
// events recorded; "Lvl2" can be loaded.
class VictoryTest : public ::testing::Test {
protected:
    // Builds the scene in the order the controller needs: the save is published and the hooks
    // emptied first, then the UIHandler is added, and Build comes after it because Awake looks the
    // handler up. The item table is handed over last, which is early enough as it is first read in
    // SetItem.
    VictoryTest() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        Game::Data::saver = &saver;
        VictoryController::Hooks() = {};
        RegisterLevelWindows(rt);
        RegisterItemTemplates(rt);
        rt.RegisterScene("Lvl2", [](Engine::Scene&) {});
        for (const char* name : {"Necklace1", "Necklace2", "Sword2", "Bow2", "Armor2", "Armor3"}) {
            // The table keeps bare pointers while assets owns the items. Growth of the vector
            // moves the unique_ptrs but not the items, so the pointers stay good.
            auto& item = assets.emplace_back(std::make_unique<Stowline::Item>());
            item->itemName = name;
            item->sprite = "sword";
            table.itemsList.push_back({item.get(), HeroBonusType::Weapon, {}, {}, 1});
        }
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        AddLevelWindows(*host);
        AddItemWindows(*host);
        victory = VictoryWindowBuilder::Build(*ui);
        victory->bonusProvider = &table;
        // Records each HUD event as its number and its flag, in the order raised. A payload that
        // is not a bool would make any_cast throw.
        for (HEvent e :
             {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
              HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
            *Dispatcher::OneArgEvent(e) += Dispatcher::OneArgHandler(
                [this, e](const std::any& v) { hud.emplace_back(static_cast<int>(e), std::any_cast<bool>(v)); });
    }
    // The handlers captured this fixture and the published save is one of its members, so both are
    // withdrawn before the members are destroyed.
    ~VictoryTest() override {
        Dispatcher::ClearAll();
        VictoryController::Hooks() = {};
        Game::Data::saver = nullptr;
    }

    // Rounds to whole frames of 1/60 s: 3.4 s is 204 steps and 0.15 s is 9. The added half keeps a
    // product just under a whole number from losing a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) rt.Step(1.f / 60);
    }
    bool WindowOpen() const { return victory->window->activeInHierarchy(); }
    // The saver as last written to the store.
    Saver Stored() const {
        Saver stored;
        Engine::JsonRecord::FromJsonOverwrite(Engine::PlayerPrefs::GetString(Game::Data::kSaveKey), stored);
        return stored;
    }
    // Lays the interface out first, because the rectangle of a new or just opened object is not
    // settled before that. Press and release land on the centre of the target, and one step lets
    // the interface handle them.
    void Tap(Engine::GameObject& target) {
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = target.GetComponent<Engine::RectTransform>()->WindowRect();
        const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FeedPointerDown(c);
        Engine::Input::FeedPointerUp(c);
        rt.Step(1.f / 60);
    }

    Engine::Runtime rt;
    Saver saver;
    std::vector<std::unique_ptr<Stowline::Item>> assets;
    ItemBonusProvider table;
    UIHandler* host = nullptr;
    VictoryController* victory = nullptr;
    std::vector<std::pair<int, bool>> hud;
};

// The draw is random, so each case repeats it 200 times and compares the set of names seen. With
// four equal candidates the chance of missing a given one is (3/4)^200, about 1e-25. A name from
// the boss item's own group would make the set too large and fail as well.
TEST_F(VictoryTest, TheSecondItemComesFromTheOtherCategoriesOneGradeHigher) {
    struct Case {
        const char* boss;
        std::set<std::string> candidates;
        int grade;
    };
    const Case cases[] = {
        {"Sword2|2", {"Necklace1", "Necklace2", "Armor2", "Armor3"}, 3},
        {"Armor3|0", {"Necklace1", "Necklace2", "Sword2", "Bow2"}, 1},
        {"Necklace2|6", {"Sword2", "Bow2", "Armor2", "Armor3"}, 6},  // never above the top grade
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            victory->SetItem(c.boss);
            ASSERT_TRUE(victory->items && victory->items->size() == 1);
            EXPECT_EQ(victory->items->front().ItemString(), c.boss);
            ASSERT_NE(victory->adsReward.item, nullptr);
            seen.insert(victory->adsReward.item->itemName);
            EXPECT_EQ(victory->adsReward.durability, c.grade);
        }
        EXPECT_EQ(seen, c.candidates);
    }
}

TEST_F(VictoryTest, TheWinHidesTheHudFreezesTheHeroesAndOpensTheRewardWindowAfterThreeAndAHalfSeconds) {
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    auto* idle = hero->AddComponent<AiStateIdle>();
    auto* patrol = hero->AddComponent<AiStatePatrol>();
    auto* agent = hero->AddComponent<Engine::NavMeshAgent>();
    // The null entry checks that FreezeHeroes skips a hero that is gone.
    VictoryController::Hooks().activeHeroes = [hero] { return std::vector<Engine::GameObject*>{hero, nullptr}; };
    victory->SetItem("Sword2|2");
    Engine::LogCapture log;
    victory->ShowEndWindow();
    victory->ShowEndWindow();  // once only
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Winn"), 1);
    // The list is compared in order and in full, so a second ShowEndWindow that got past its guard
    // would show up here as extra events.
    EXPECT_EQ(hud,
              (std::vector<std::pair<int, bool>>{{14, false}, {19, false}, {21, false}, {20, false}, {22, false}}));
    // The pointer may still be read because the destruction is deferred; after the steps below the
    // component is gone from the hero.
    EXPECT_FALSE(idle->enabled());
    EXPECT_FALSE(patrol->enabled());
    EXPECT_FALSE(agent->enabled());
    // The two waits close in on the 3.5 s delay: the window is still shut at 3.4 s and open at
    // 3.55 s.
    Seconds(3.4f);
    EXPECT_EQ(hero->GetComponent<AiStateIdle>(), nullptr);
    EXPECT_FALSE(WindowOpen());
    Seconds(0.15f);
    ASSERT_TRUE(WindowOpen());

    // One boss cell with its picture; the bonus cell shows the second item.
    Engine::Transform& cells = victory->itemsParent->transform();
    // The row holds backgrounds, and the picture is the first child of its background.
    ASSERT_EQ(cells.childCount(), 1);
    Engine::GameObject& picture = cells.GetChild(0)->GetChild(0)->gameObject();
    EXPECT_EQ(picture.GetComponent<Engine::Image>()->sprite(), "sword");
    // The cell is built without a button; EndLevel adds one when it binds the item card.
    EXPECT_NE(victory->imageAdsReward->gameObject().GetComponent<Engine::Button>(), nullptr);
    // Destroyed at once, since the screenshot is taken with no step in between.
    if (HWStartLevel* banner = rt.FindObjectOfType<HWStartLevel>())
        Engine::Object::DestroyImmediate(&banner->gameObject());
    Engine::SaveUiScreenshot("WICKER_SCREENSHOTS", "victory_window.png");

    // A tap on the boss item opens its card and changes nothing.
    const std::vector<std::string> inventory = saver.inventory;
    // The tap goes to the picture, not to its background, because that is the object EndLevel
    // makes clickable.
    Tap(picture);
    EXPECT_NE(rt.FindObjectOfType<HWItemInfo>(), nullptr);
    EXPECT_EQ(saver.inventory, inventory);
    EXPECT_EQ(saver.level, 0);
}

// Fills each part of the save that Next resets, then goes through the window as a player would.
// The hook names Copper and WellOfLife as buildings of the map, so of the three slots only Castle
// may remain.
TEST_F(VictoryTest, NextResetsTheLevelWritesTheSaveAndOpensTheMapToTheNextLevel) {
    saver.monsterSpawners = {{"1", 3}, {"boss", 1}};
    saver.savedSlots = {SavedSlot("Castle", 2), SavedSlot("Copper", 1), SavedSlot("WellOfLife", 0)};
    saver.rebuilded = {"Copper"};
    saver.obstacles = {ObstacleData("Stone")};
    int marksCleared = 0;
    VictoryController::Hooks().clearMarks = [&] { ++marksCleared; };
    VictoryController::Hooks().isMapBuilding = [](std::string_view name) {
        return name == "Copper" || name == "WellOfLife";
    };
    victory->SetItem("Sword2|2");
    victory->ShowEndWindow();
    Seconds(3.6f);
    ASSERT_TRUE(WindowOpen());
    // Read from the controller, because the second item is drawn at random.
    const std::string bonus = victory->adsReward.ItemString();
    victory->AddBonus();
    victory->AddBonus();  // pays once
    EXPECT_FALSE(victory->advertButton->activeSelf());
    Engine::GameObject* next = nullptr;
    // Finds the button by its object name and taps it, which also checks that the builder
    // connected it to Next.
    for (Engine::Button* b : victory->window->GetComponentsInChildren<Engine::Button>())
        if (b->gameObject().Name() == "Next") next = &b->gameObject();
    ASSERT_NE(next, nullptr);
    Tap(*next);
    victory->Next();  // a second press leaves only once
    EXPECT_FALSE(WindowOpen());

    // The same checks run on the save in memory and on the copy read back from the store, so a
    // change made after the write, or never written, is caught.
    for (const Saver& s : {saver, Stored()}) {
        EXPECT_EQ(s.level, 1);
        ASSERT_EQ(s.monsterSpawners.size(), 2u);
        EXPECT_EQ(s.monsterSpawners[0].count + s.monsterSpawners[1].count, 0);
        ASSERT_EQ(s.savedSlots.size(), 1u);
        EXPECT_EQ(s.savedSlots[0].name, "Castle");
        EXPECT_TRUE(s.rebuilded.empty());
        EXPECT_TRUE(s.obstacles.empty());
        // The bonus comes first: AddBonus appends it at once, while the boss item is added in
        // Next.
        EXPECT_EQ(s.inventory, (std::vector<std::string>{bonus, "Sword2|2"}));
    }
    EXPECT_EQ(marksCleared, 1);
    // The map opens a frame later (the save is already written) and walks on to "Lvl2".
    EXPECT_EQ(rt.FindObjectOfType<HWLevelsMap>(), nullptr);
    rt.Step(1.f / 60);
    EXPECT_NE(rt.FindObjectOfType<HWLevelsMap>(), nullptr);
    // The limit of 1800 frames, 30 s of game time, turns a map that never moves on into a failed
    // check instead of an endless loop.
    for (int frame = 0; frame < 60 * 30 && rt.ActiveScene().name() != "Lvl2"; ++frame) rt.Step(1.f / 60);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl2");
}

TEST_F(VictoryTest, WindowsLeftOpenUnderTheRewardWindowCloseWithTheLevel) {
    // A modal card the player had open when the level was won: the map's
    // new-zone popup would find the screen taken and never show, and the map
    // would wait for it for ever.
    Engine::GameObject* cardObject = Engine::GameObject::Create("Card", &host->transform());
    auto* card = cardObject->AddComponent<Widget>();
    // Set before Show, which is what puts the card on the stack.
    card->_addToStack = true;
    card->Show();
    ASSERT_EQ(host->StackWidget().Count(), 1);
    // SetItem has not run, so this also covers a win whose items were never set.
    victory->ShowEndWindow();
    Seconds(3.6f);
    ASSERT_TRUE(WindowOpen());
    victory->Next();
    EXPECT_EQ(host->StackWidget().Count(), 0);
    for (int frame = 0; frame < 60 * 30 && rt.ActiveScene().name() != "Lvl2"; ++frame) rt.Step(1.f / 60);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl2");
}

// One log line is expected, for the boss item. No group holds "Crown", so the second item is drawn
// from all six names, which the table knows. The inventory still stays empty, because the boss
// list is empty and no advert is paid.
TEST_F(VictoryTest, AnUnknownBossItemIsSkippedButTheWindowOpensAndNextWorks) {
    Engine::LogCapture log;
    victory->SetItem("Crown|2");
    EXPECT_EQ(log.CountContaining("Crown"), 1);
    ASSERT_TRUE(victory->items.has_value());
    EXPECT_TRUE(victory->items->empty());
    victory->ShowEndWindow();
    Seconds(3.6f);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(victory->itemsParent->transform().childCount(), 0);
    victory->Next();
    EXPECT_EQ(saver.level, 1);
    EXPECT_EQ(saver.inventory, std::vector<std::string>{});
}

// A store that cannot write: the level end says so, and the game still goes on to the map.
TEST_F(VictoryTest, AFailedSaveAtTheLevelEndIsLoggedAndTheMapStillOpens) {
    Testing::TempFolder folder;
    // A plain file stands where the store needs a folder, so the path below it cannot be created,
    // whatever rights the test runs with.
    std::ofstream(folder.Path() / "file") << "x";
    Engine::LogCapture log;
    std::unique_ptr<Engine::PrefStore> store = Engine::PrefStore::Open(folder.Path() / "file" / "sub");
    Engine::PlayerPrefs::Install(store.get());
    victory->ShowEndWindow();
    Seconds(3.6f);
    victory->Next();
    // Taken out before the local store is destroyed at the end of the test.
    Engine::PlayerPrefs::Install(nullptr);
    EXPECT_EQ(log.CountContaining("Level end: the save could not be written"), 1);
    // The level still moves on in memory although nothing was written.
    EXPECT_EQ(saver.level, 1);
    rt.Step(1.f / 60);
    EXPECT_NE(rt.FindObjectOfType<HWLevelsMap>(), nullptr);
}

// 18 is the lowest level that takes the early way out, so this checks the edge of the comparison.
// Five seconds is well past the delay, so a window that was still going to open would have done
// so.
TEST_F(VictoryTest, FromLevelIndexEighteenTheWinOnlyReportsTheContentEnd) {
    saver.level = 18;
    victory->SetItem("Sword2|2");
    victory->ShowEndWindow();
    Seconds(5);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("content_end", 0), 1);
    EXPECT_EQ(saver.level, 18);
}

// The advert control with the publisher objects of a returning player: a
// watched advert pays the second item once, an advert closed early nothing.
class VictoryAdvertTest : public ServicesFixture {
protected:
    // The terms and the device settings are in place before the scene creates the publisher
    // object. The function returns void because ASSERT_TRUE needs that; a failure leaves this
    // function but not the test that called it.
    void Win(const char* deviceSettings) {
        Engine::PlayerPrefs::SetInt("UserAcceptTerms", 1);
        Engine::DeviceSettings::SetText(deviceSettings);
        rt.RegisterScene("Level", [](Engine::Scene&) { CreatePublisherObject(); });
        rt.LoadSceneNow("Level");
        Seconds(1);
        ASSERT_TRUE(AdsManager::Ready());
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        ui->AddComponent<UIHandler>();
        victory = VictoryWindowBuilder::Build(*ui);
        // Bow2 can be missing here: the boss item is Sword2, and that rules out the group the two
        // share.
        for (const char* name : {"Sword2", "Necklace1", "Necklace2", "Armor2", "Armor3"}) {
            auto& item = assets.emplace_back(std::make_unique<Stowline::Item>());
            item->itemName = name;
            table.itemsList.push_back({item.get(), HeroBonusType::Weapon, {}, {}, 1});
        }
        victory->bonusProvider = &table;
        victory->SetItem("Sword2|2");
        victory->ShowEndWindow();
        Seconds(6);  // the window is open and the first advert loaded
    }
    // Moves the service clock and the runtime together, so that timers on either one agree. The
    // step of 0.125 s is exact in binary and adds up without drift; 6 s is 48 steps.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / 0.125 + 0.5); ++i) {
            clock_.AdvanceSeconds(0.125);
            rt.Step(0.125f);
        }
    }
    // Counts started adverts while it presses the button. Two seconds cover the one second that
    // the settings let an advert show. The handler is kept in a variable so that the same one can
    // be removed afterwards.
    void WatchAd() {
        Engine::Delegate<const AdInfo&> started = [this](const AdInfo&) { ++shown; };
        AdsManager::e_onAdStarted += started;
        for (Engine::Button* b : victory->window->GetComponentsInChildren<Engine::Button>())
            if (b->gameObject().Name() == "WatchAd") b->onClick.Invoke();
        Seconds(2);
        AdsManager::e_onAdStarted -= started;
    }

    std::vector<std::unique_ptr<Stowline::Item>> assets;
    ItemBonusProvider table;
    VictoryController* victory = nullptr;
    int shown = 0;
};

// The inventory holds the bonus alone because Next, which adds the boss item, is not called.
TEST_F(VictoryAdvertTest, AWatchedAdvertPaysTheSecondItemOnce) {
    Win(R"({"rewarded":{"showSeconds":1,"loadDelay":0}})");
    ASSERT_TRUE(victory->advertButton->activeInHierarchy());
    WatchAd();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(victory->BonusPaid());
    ASSERT_NE(victory->adsReward.item, nullptr);
    EXPECT_EQ(saver.inventory, std::vector<std::string>{victory->adsReward.ItemString()});
    EXPECT_FALSE(victory->advertButton->activeSelf());
    victory->PlayBonusAdvert();  // the button is gone; the call pays no more
    Seconds(8);
    EXPECT_EQ(saver.inventory.size(), 1u);
}

// The count of one shows that the advert did start, so the empty inventory comes from the early
// close. The button stays on and the player may try again.
TEST_F(VictoryAdvertTest, AnAdvertClosedEarlyPaysNothing) {
    Win(R"({"rewarded":{"showSeconds":1,"loadDelay":0,"closeEarly":true}})");
    WatchAd();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(victory->BonusPaid());
    EXPECT_TRUE(saver.inventory.empty());
    EXPECT_TRUE(victory->advertButton->activeSelf());
}

#if WICKER_DEV_TOOLS
// Goes through the devVictory hook that Build installs under the same build switch.
TEST_F(VictoryTest, DeveloperKeyOEndsTheLevel) {
    Engine::Input::FeedKeyDown("O");
    Engine::Input::FeedKeyUp("O");
    rt.Step(1.f / 60);
    EXPECT_TRUE(victory->Ended());
}
#endif

}  // namespace
