/*
 * Plays the tutorial on small scenes built in code and checks which hands and boxes are shown,
 * which save flags are set and which analytics events were sent. Steps are called partly on the
 * controller and partly through the hook tables, so the wiring is tested along with the logic.
 * TutorTest builds its own UI root with a bottom bar, while TutorMergeTest adds the tutorial to
 * the hero-window scene and merges through a real training panel. Results that come from Update, a
 * coroutine or a destroyed object need frames stepped before they are checked.
 */
#include "meta/TutorController.h"

#include "battle/HutHooks.h"
#include "castle/CastleHooks.h"
#include "castle/HPBottomBuilder.h"
#include "castle/HWRayalBuilding.h"
#include "castle/RebuildView.h"
#include "castle/RoyalBuilding.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/HeroWindowsTestScene.h"
#include "heroes/TrainingInfo.h"
#include "heroes/TrainingInfoBuilder.h"
#include "items/ItemTutorialHooks.h"
#include "meta/HPShop.h"
#include "meta/HPWheelOfFortune.h"
#include "meta/TutorBuilder.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ServicesFixture.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A level's UI root with its window host, bottom bar and hero-window hooks,
// the tutorial added to it as the level scene does, on a new game's save.
class TutorTest : public ServicesFixture {
protected:
    // The order matters: the bottom bar and window host must stand on the root before AddToLevel,
    // which wires the tutorial to them, and the hint table must be written before the database
    // over its folder is made.
    TutorTest() {
        Engine::Log::SetEcho(false);
        MakeAnalytics();
        Engine::GameObject::Create("AnalyticsMediator")->AddComponent<AnalyticsMediatorManager>();
        TutorBuilder::RegisterTemplates(rt);
        ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        heroHooks = ui->AddComponent<HeroWindowHooks>();
        BuildHPBottom(*ui, *host);
        // The Name column picks the hint box and Text is what it shows. The wording differs from
        // the controller's own constants, so a match proves that the text came from the table.
        data_.Write("tables/TutorialHints.csv", "Name,Text\nUpgradeButton,Build it\nFightButton,Fight it\n");
        db = std::make_unique<Engine::GameDataBase>(data_ / "tables");
        tutor = TutorBuilder::AddToLevel(*ui, *db);
        // ResumeHints waits one frame before it shows anything; after these two the upgrade hint
        // of a new save is up.
        Frames(2);
        // Taken last, so events sent while the scene was set up do not appear in Steps.
        events = Engine::MetricsService::Events().size();
    }

    // "tutorial 3", "soft_tutorial rebuild", "tutorial_finish": the events sent since the fixture was made.
    std::vector<std::string> Steps() const {
        // Events of other names are dropped, and the rest keep the order of sending, so a test can
        // compare order and repeats in one go. A missing key gives an empty step instead of an
        // exception.
        std::vector<std::string> out;
        const auto& all = Engine::MetricsService::Events();
        for (size_t i = events; i < all.size(); ++i) {
            const nlohmann::json p = nlohmann::json::parse(all[i].paramsJson);
            if (all[i].name == "tutorial")
                out.push_back("tutorial " + p.value("step", ""));
            else if (all[i].name == "soft_tutorial")
                out.push_back("soft_tutorial " + p.value("step_name", ""));
            else if (all[i].name == "tutorial_finish")
                out.push_back("tutorial_finish");
        }
        return out;
    }
    // Asks for the whole hierarchy: a hand that is switched on under a hidden parent does not
    // count as shown.
    static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go.Get() && go->activeInHierarchy(); }
    static std::string Text(const Engine::Ref<Engine::GameObject>& box) {
        const auto* label = box.Get() ? box->GetComponentInChildren<Engine::TextLabel>(true) : nullptr;
        return label ? label->text() : "<none>";
    }
    // A UI button-sized object under the root.
    Engine::GameObject* Widget(const char* name) { return UiBuilder::Node(*ui, name, {0.5f, 0.5f}, {0, 0}, {200, 80}); }
    // A royal building window of the castle, its upgrade button affordable or not.
    HWRayalBuilding* RoyalWindow(bool affordable) {
        // Only the parts ClickCastleButton touches are made. The build button stays unset, so
        // whether the window counts as buyable rests on the upgrade button alone.
        Engine::GameObject* go = Widget("HWRayalBuilding");
        auto* window = go->AddComponent<HWRayalBuilding>();
        window->_btnClose = UiBuilder::Node(*go, "Close", {1, 1}, {0, 0}, {60, 60})->AddComponent<Engine::Button>();
        window->_handUpgradeButton = UiBuilder::Node(*go, "Hand", {0.5f, 0}, {0, 0}, {60, 60});
        // Starts hidden, so finding it active later proves that the step switched it on.
        window->_handUpgradeButton->SetActive(false);
        HButton* upgrade = UiBuilder::Button(*go, "Upgrade", {"button_green", "", "button_green", "Upgrade", 40},
                                             {0.5f, 0}, {0, 0}, {200, 80});
        // The tutorial judges by the button's state, not by a price, so disabling the button
        // stands for a player short of coins.
        upgrade->ChangeState(affordable ? ButtonState::NORMAL : ButtonState::DISABLED);
        window->_btnUpgrade = upgrade;
        return window;
    }

    std::unique_ptr<Engine::GameDataBase> db;
    Engine::GameObject* ui = nullptr;
    UIHandler* host = nullptr;
    HeroWindowHooks* heroHooks = nullptr;
    TutorController* tutor = nullptr;
    // The number of events already sent when the fixture was ready; Steps starts reading at this
    // index.
    size_t events = 0;
};

// One pass from a new save to the last flag, in the order a player meets the steps. Each block
// depends on flags set by the ones before it, so moving a block makes later guards refuse. Hooks
// meant to be ignored the second time are called twice, and the event list at the end shows
// whether they were.
TEST_F(TutorTest, ANewGameIsLedThroughEveryStepAndEachStepIsReportedOnce) {
    EXPECT_TRUE(Shown(tutor->textUpgradeButton));
    EXPECT_EQ(Text(tutor->textUpgradeButton), "Build it");

    // 1: the castle is built.
    EXPECT_TRUE(tutor->ClickUpgrade());
    // The test makes no hut, so this also shows that the step goes on to the fight hint without a
    // monster to point at.
    EXPECT_FALSE(Shown(tutor->textUpgradeButton));
    EXPECT_TRUE(Shown(tutor->textFightButton));
    EXPECT_EQ(Text(tutor->textFightButton), "Fight it");

    // 2, 3: the monster window (its fight hand handed over) and the fight, through the huts' hooks.
    Engine::GameObject* fightHand = Widget("FightHand");
    // Hidden before it is handed over, because the step under test is the one that shows it.
    fightHand->SetActive(false);
    HutHooks::Get().setFightHand(fightHand);
    HutHooks::Get().showMonsterWindow();
    EXPECT_TRUE(fightHand->activeSelf());
    EXPECT_FALSE(Shown(tutor->textFightButton));
    HutHooks::Get().clickFight();
    // The repeat must be stopped by clickFightButton; otherwise "tutorial 4" would be listed twice
    // below.
    HutHooks::Get().clickFight();
    EXPECT_FALSE(fightHand->activeSelf());

    // 4-7: the new item, the hero card's slot, the inventory's cell, the item card and equipping.
    tutor->NewItem();
    // The hint comes from a coroutine that waits at least a frame, so it is not up right after the
    // call.
    Frames(2);
    EXPECT_TRUE(Shown(tutor->handNewItem));
    EXPECT_EQ(Text(tutor->textEquipButton), TutorController::kEquipText);
    // Goes through the hero windows' hooks, which FillHooks does not fill, so it also checks the
    // wiring done when the tutorial was added to the level.
    heroHooks->showHandItem(&Widget("Slot")->transform());
    EXPECT_FALSE(Shown(tutor->handNewItem));
    EXPECT_TRUE(Shown(tutor->handPointItem));
    EXPECT_FALSE(Shown(tutor->textEquipButton));
    ItemTutorialHooks::Hooks().showHandItemInv(Widget("Cell"));
    EXPECT_TRUE(Shown(tutor->handPointItemInv));
    ItemTutorialHooks::Hooks().itemClick(Widget("Equip"));
    // Only switched off by the item click, unlike the inventory hand checked next, which is
    // destroyed.
    EXPECT_FALSE(Shown(tutor->handPointItem));
    Frames(1);
    EXPECT_FALSE(tutor->handPointItemInv.IsValid());
    EXPECT_TRUE(Shown(tutor->_handOnEquip));
    ItemTutorialHooks::Hooks().itemEquip();
    Frames(1);
    EXPECT_FALSE(tutor->_handOnEquip.IsValid());

    // 8, 9: the mana reward and the level-up.
    tutor->NewXP();
    // The same hand and box as in the item step, so the text is what tells the two hints apart.
    EXPECT_TRUE(Shown(tutor->handNewItem));
    EXPECT_EQ(Text(tutor->textEquipButton), TutorController::kLevelUpText);
    // Set before upgradeXp, which refuses at 0 mana; NewXP above does not need it.
    saver.xp = 40;
    heroHooks->upgradeXp(&Widget("LevelUp")->transform());
    EXPECT_TRUE(Shown(tutor->UpgradeWindowItem));
    EXPECT_FALSE(Shown(tutor->handNewItem));
    heroHooks->upgradeClick();
    EXPECT_TRUE(saver.spendXp);

    // 10: the castle-button hand on the first frame with 30 coins.
    saver.soft = 29;
    // One coin short of the threshold, with spendXp already set, so the coins alone hold the hand
    // back.
    Frames(1);
    EXPECT_FALSE(Shown(tutor->handCastleButton));
    saver.soft = 30;
    Frames(1);
    EXPECT_TRUE(Shown(tutor->handCastleButton));

    // 11, 12: the castle screen's castle, then its window.
    Engine::GameObject* castle = Widget("Castle");
    tutor->ClickKingdomButton(*castle->AddComponent<RoyalBuilding>());
    EXPECT_FALSE(Shown(tutor->handCastleButton));
    EXPECT_TRUE(Shown(tutor->handObBuildingKingdom));
    EXPECT_EQ(Text(tutor->textWaitButton), TutorController::kKingdomText);
    // Affordable, so the close button has to vanish. The opposite case has a test of its own at
    // the end of this fixture's tests.
    HWRayalBuilding* window = RoyalWindow(true);
    CastleHooks::Get().tutorClickCastleButton(*window);
    EXPECT_TRUE(window->handUpgradeButton()->activeSelf());
    EXPECT_FALSE(window->btnClose()->gameObject().activeSelf());
    EXPECT_FALSE(Shown(tutor->textWaitButton));
    // The box first used for building the castle comes back for its upgrade.
    EXPECT_TRUE(Shown(tutor->textUpgradeButton));

    // 13, 14: the second castle upgrade points at the income; collecting ends it; a third shows nothing.
    EXPECT_TRUE(tutor->ClickUpgrade());
    EXPECT_FALSE(Shown(tutor->textUpgradeButton));
    EXPECT_EQ(Text(tutor->textWaitButton), TutorController::kIncomeText);
    EXPECT_TRUE(Shown(tutor->textWaitButton));
    CastleHooks::Get().tutorGetCoins();
    EXPECT_FALSE(Shown(tutor->textWaitButton));
    // Both upgrade flags are set by now, so the call must report that no hint step ran.
    EXPECT_FALSE(tutor->ClickUpgrade());
    EXPECT_FALSE(Shown(tutor->textWaitButton));

    // 15: a ruin, its window and the rebuild.
    Engine::GameObject* ruin = Engine::GameObject::Create("Ruin");
    // Placed away from the origin so the world position counts: y 2 less the drop of 0.5 gives the
    // 1.5 expected below.
    ruin->transform().SetPosition({1, 2, 0});
    CastleHooks::Get().tutorRebuildMapShow(*ruin->AddComponent<RebuildView>());
    ASSERT_TRUE(Shown(tutor->_handOnRebuild));
    EXPECT_FLOAT_EQ(tutor->_handOnRebuild->transform().position().y, 1.5f);
    EXPECT_EQ(Text(tutor->textWaitButton), TutorController::kRebuildText);
    CastleHooks::Get().tutorRebuildPopUpShow();
    EXPECT_FALSE(Shown(tutor->textWaitButton));
    CastleHooks::Get().tutorRebuildClick(true);
    // The repeat must not send a second rebuild event.
    CastleHooks::Get().tutorRebuildClick(true);

    // 16: the merge.
    heroHooks->mergeClick();
    heroHooks->mergeClick();

    // Listed in the order of play, not of the step numbers: "tutorial 2" follows "tutorial_finish"
    // because the coin step waits for the level-up, which comes after the item. The item step
    // accounts for two entries, its own and the finish.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"tutorial 3", "tutorial 4", "tutorial 5", "tutorial_finish",
                                                 "tutorial 2", "soft_tutorial rebuild", "soft_tutorial merge"}));
    for (bool flag : {saver.showHandCastleButton, saver.firstUpgradeButton, saver.clickCastleButton,
                      saver.clickUpgradeButton, saver.ShowMosterWinButton, saver.clickFightButton, saver.newItem,
                      saver.pointItem, saver.itemClick, saver.rebuildClick, saver.merge, saver.spendXp})
        EXPECT_TRUE(flag);
    // The controller sets neither of these two, so a full pass has to leave them as they were.
    EXPECT_FALSE(saver.showWait);
    EXPECT_FALSE(saver.tax);
}

TEST_F(TutorTest, TheItemCardOpenedFirstStillCompletesTheItemStepOnce) {
    // Set by hand to start right after the fight, without playing the earlier steps and sending
    // their events.
    saver.clickUpgradeButton = saver.ShowMosterWinButton = saver.clickFightButton = true;
    tutor->NewItem();
    Frames(2);
    ASSERT_TRUE(Shown(tutor->handNewItem));
    // Straight to the item card from the inventory: the hero card's slot was never pointed at.
    tutor->ItemClick(nullptr);
    // The second call has to return at the itemClick check, leaving a single report.
    tutor->ItemClick(nullptr);
    // The first call filled in the two skipped flags as well; left clear, they would let
    // ResumeHints or ShowHandItem bring the item hints back.
    EXPECT_TRUE(saver.newItem && saver.pointItem && saver.itemClick);
    // The box still held the equip text, which is the condition for taking the hand and the box
    // down on this path.
    EXPECT_FALSE(Shown(tutor->handNewItem));
    EXPECT_FALSE(Shown(tutor->textEquipButton));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"tutorial 5", "tutorial_finish"}));
}

// Holds the routine back first with a stacked window and then with the shop flag, the two kinds of
// obstacle taking turns without a free frame between them.
TEST_F(TutorTest, TheNewItemHintWaitsForTheLastWindowAndNeverComesOnceTheItemStepIsDone) {
    saver.clickFightButton = true;
    Engine::GameObject* open = Widget("OpenWindow");
    auto* window = open->AddComponent<::Widget>();
    host->StackWidget().Add(window);
    tutor->NewItem();
    Frames(5);
    EXPECT_FALSE(Shown(tutor->handNewItem));
    // The flag must wait along with the hint, or a game closed now would have lost the step
    // without showing it.
    EXPECT_FALSE(saver.newItem);
    // Raised before the window is removed. The other way round would work too, but only as long as
    // no frame runs between the two lines.
    host->IsShowPanelShop = true;
    host->StackWidget().Remove(window);
    Frames(3);
    EXPECT_FALSE(Shown(tutor->handNewItem));
    host->IsShowPanelShop = false;
    Frames(2);
    EXPECT_TRUE(Shown(tutor->handNewItem));
    EXPECT_TRUE(saver.newItem);

    // Once the item step is done a later item shows nothing.
    tutor->handNewItem->SetActive(false);
    // Cleared so that NewItem passes its own check and starts the routine; what stops the hint is
    // then the itemClick check after the wait.
    saver.newItem = false;
    saver.itemClick = true;
    tutor->NewItem();
    Frames(3);
    EXPECT_FALSE(Shown(tutor->handNewItem));
    EXPECT_FALSE(saver.newItem);
}

// A hint box up over the map steps aside while a panel or window it does not
// point into is open, and is back once it closes; over the royal window (the
// castle-upgrade hint's own) it stays.
TEST_F(TutorTest, HintsStepAsideWhileAPanelOrWindowTheyDoNotPointIntoIsOpen) {
    // The wheel and the shop are looked up through the host's panels, so both are put in its list
    // by hand.
    auto* wheel = Widget("HPWheelOfFortune")->AddComponent<HPWheelOfFortune>();
    auto* shop = Widget("HPShop")->AddComponent<HPShop>();
    host->_panels.emplace_back(wheel);
    host->_panels.emplace_back(shop);
    auto* modal = Widget("Modal")->AddComponent<::Widget>();
    // Showing the window then puts it on the host's stack, which is where HintsCovered looks for
    // it.
    modal->_addToStack = true;
    HWRayalBuilding* royal = RoyalWindow(true);
    royal->_addToStack = true;
    Frames(2);
    ASSERT_TRUE(Shown(tutor->textUpgradeButton));
    ASSERT_NE(tutor->hints.Get(), nullptr);
    // The starting point: panels that are registered but not open must not fade the hints.
    ASSERT_EQ(tutor->hints->alpha, 1.f);

    // One way of covering the hints, with the action that ends it. The name goes into the failure
    // message, since all cases share the same checks.
    struct Case {
        const char* name;
        std::function<void()> open, close;
    };
    const std::vector<Case> covering{
        {"quests panel", [&] { host->IsShowPanelQuests = true; }, [&] { host->IsShowPanelQuests = false; }},
        {"wheel of fortune", [&] { wheel->Show(); }, [&] { wheel->Hide(); }},
        {"shop", [&] { shop->Show(); }, [&] { shop->OnClose(); }},
        {"modal window", [&] { modal->Show(); }, [&] { modal->Hide(); }},
        {"modal over the royal window", [&] { royal->::Widget::Show(), modal->Show(); },
         [&] { modal->Hide(), royal->::Widget::Hide(); }},
    };
    // Each case must leave the scene as it found it, because the next one starts from an alpha of
    // 1. The box itself stays active throughout and only its canvas group fades.
    for (const Case& c : covering) {
        c.open();
        Frames(2);
        EXPECT_EQ(tutor->hints->alpha, 0.f) << c.name;
        EXPECT_TRUE(Shown(tutor->textUpgradeButton)) << c.name << ": the step itself goes on";
        c.close();
        Frames(2);
        EXPECT_EQ(tutor->hints->alpha, 1.f) << c.name;
    }

    // The qualified call runs the base Show and skips the royal window's own, which this bare
    // window is not built for. It is stacked like the modal one, yet the hints must stay because
    // they point into it.
    royal->::Widget::Show();
    Frames(2);
    EXPECT_EQ(tutor->hints->alpha, 1.f);
}

// Tries steps before their turn and expects no flag, hand or event from them. Flags are then set
// one at a time, so that a single condition is left to explain each refusal.
TEST_F(TutorTest, StepsWaitForTheirOwnConditions) {
    // Nothing before the castle is upgraded, and no level-up hand without mana.
    tutor->ShowMonsterWindow();
    tutor->ClickFight();
    EXPECT_FALSE(saver.ShowMosterWinButton || saver.clickFightButton);
    // With the fight done, only the missing mana can keep the level-up hand away.
    saver.clickFightButton = true;
    tutor->UpgradeXp(&Widget("LevelUp")->transform());
    EXPECT_FALSE(tutor->UpgradeWindowItem.IsValid());
    // The castle-button hand needs the level-up step, whatever the coins.
    saver.soft = 500;
    Frames(2);
    // 500 coins are far above the 30 needed, but spendXp is still clear.
    EXPECT_FALSE(Shown(tutor->handCastleButton));
    // The ruin hint only after the item step, and once per scene.
    Engine::GameObject* first = Engine::GameObject::Create("Ruin1");
    tutor->RebuildMapShow(*first->AddComponent<RebuildView>());
    EXPECT_FALSE(tutor->_handOnRebuild.IsValid());
    saver.itemClick = true;
    // The same ruin as before, now accepted: the earlier refusal must not have used up the scene's
    // one ruin hint.
    tutor->RebuildMapShow(*first->GetComponent<RebuildView>());
    EXPECT_TRUE(tutor->_handOnRebuild.IsValid());
    const Engine::GameObject* hand = tutor->_handOnRebuild.Get();
    tutor->RebuildMapShow(*Engine::GameObject::Create("Ruin2")->AddComponent<RebuildView>());
    // The same object as before: the second ruin neither moved nor replaced the hand.
    EXPECT_EQ(tutor->_handOnRebuild.Get(), hand);
    // The merge only after the rebuild.
    tutor->MergeClick();
    EXPECT_FALSE(saver.merge);
    // Showing the ruin hint is not reported, only the rebuild itself, and the item flag was set
    // directly without going through ItemClick.
    EXPECT_TRUE(Steps().empty());
}

TEST_F(TutorTest, TheRoyalWindowKeepsItsCloseButtonWhileTheUpgradeCannotBeBought) {
    // The one flag ClickCastleButton needs, set directly to skip the steps that lead up to it.
    saver.showHandCastleButton = true;
    HWRayalBuilding* window = RoyalWindow(false);
    tutor->ClickCastleButton(*window);
    // The hand points at the upgrade button even while it is disabled; only hiding the close
    // button depends on being able to buy.
    EXPECT_TRUE(window->handUpgradeButton()->activeSelf());
    EXPECT_TRUE(window->btnClose()->gameObject().activeSelf());
    // The step counts as done although nothing could be bought, so the window is not prepared by
    // the tutorial a second time.
    EXPECT_TRUE(saver.clickCastleButton);
}

}  // namespace

// The older training panel of the level's window host, with the tutorial added
// to the level as the scene does: its merge is the tutorial's last step.
class TutorMergeTest : public HeroWindowsTestScene {
protected:
    // Services are reset first because Sent counts over the whole event log, so events left by an
    // earlier test would add to its result. The analytics objects must exist before the merge for
    // its event to be recorded.
    TutorMergeTest() {
        Engine::DeviceServices::ResetAll();
        Engine::Log::SetEcho(false);
        TutorBuilder::RegisterTemplates(rt);
        Engine::GameObject* analytics = Engine::GameObject::Create("Analytics");
        analytics->AddComponent<MetricsComp>();
        analytics->AddComponent<AttributionComp>();
        analytics->AddComponent<AnalyticsManager>()->Init();
        Engine::GameObject::Create("AnalyticsMediator")->AddComponent<AnalyticsMediatorManager>();
        panel = TrainingInfoBuilder::Place(*host);
        // Only the header row: this test reads no hint texts.
        data.Write("tables/TutorialHints.csv", "Name,Text\n");
        db = std::make_unique<Engine::GameDataBase>(data / "tables");
        TutorBuilder::AddToLevel(host->gameObject(), *db);
        rt.Step(1.f / 60);
    }
    // Leaves no services or events behind for the tests that follow.
    ~TutorMergeTest() override { Engine::DeviceServices::ResetAll(); }

    static long Sent(const std::string& name, const std::string& stepName) {
        long n = 0;
        // The name is compared first, so the parameters are parsed only for events that can match;
        // true adds 1 to the count.
        for (const auto& e : Engine::MetricsService::Events())
            n += e.name == name && nlohmann::json::parse(e.paramsJson).value("step_name", "") == stepName;
        return n;
    }

    Testing::TempDataFolder data;
    std::unique_ptr<Engine::GameDataBase> db;
    TrainingInfo* panel = nullptr;
};

TEST_F(TutorMergeTest, TheTrainingPanelsMergeThroughTheTutorialsHandEndsTheMergeStepOnce) {
    // MergeClick ignores a merge until the rebuild step is done.
    saver.rebuildClick = true;
    saver.soft = 40000;
    std::vector<HeroView*> heroes;
    // Two merges of three heroes each, the second to show that the step does not repeat.
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) heroes.push_back(Spawn(name, "", 2));
    panel->Show("Warrior");
    for (int i = 0; i < 3; ++i) panel->Add(*heroes[static_cast<size_t>(i)]);
    // The hand sits under the panel's button as a copy of the tutorial's window hand, hence the
    // "(Clone)" after the template's name.
    ASSERT_NE(panel->_button->gameObject().transform().Find("TutorHand(Clone)"), nullptr);
    panel->Upgrade();
    EXPECT_TRUE(saver.merge);
    EXPECT_EQ(Sent("soft_tutorial", "merge"), 1);
    // A second merge: the step is done, no hand, nothing sent.
    Seconds(2.2f);
    panel->Show("Warrior");
    for (int i = 3; i < 6; ++i) panel->Add(*heroes[static_cast<size_t>(i)]);
    // The merge flag is set by now, so the panel must not ask for another hand.
    EXPECT_EQ(panel->_button->gameObject().transform().Find("TutorHand(Clone)"), nullptr);
    panel->Upgrade();
    EXPECT_EQ(Sent("soft_tutorial", "merge"), 1);
}
