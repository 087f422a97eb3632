/*
 * Tests for the level screen's bottom bar, run on a real runtime with a fresh save. The fixture
 * registers window templates that only record their opening, builds the bar through BuildHPBottom,
 * then steps frames by hand so that fades and polled state can advance. The tests drive the bar
 * through button clicks, direct calls, Dispatcher events and changes to the save or to
 * CastleButton::HasMoney. They then read back the canvas groups, the button states and the shared
 * record of opened windows. That record is static, as are the save pointer and the money flag, so
 * the fixture resets them around each test.
 */
#include "castle/HPBottom.h"

#include "battle/LevelBuilder.h"
#include "castle/CastleButton.h"
#include "castle/HPBottomBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "shell/ui/HButtonMessage.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Step of one simulated frame, in seconds; the waits below are turned into frame counts with it.
constexpr float kFrame = 1.0f / 60;

// Windows that record which one was opened and with what; a hide closes one
// at once. The host finds a window by its class name.
class RecordedWindow : public Widget {
public:
    // Shared by the window types below, so one list holds the openings in order whatever their
    // kind.
    static inline std::vector<std::pair<std::string, ObjectArray>> opened;
    static inline int hidden = 0;
    // The arguments are copied, so a test can read them after the window is gone. A null parameter
    // is recorded as an empty list.
    void Init(const ObjectArrayPtr& param) override {
        opened.emplace_back(std::string(TypeName()), param ? *param : ObjectArray{});
    }
    void Hide() override {
        ++hidden;
        Engine::Object::Destroy(&gameObject());
    }
};
// These types add nothing but their names: TypeName() is what tells the records apart.
class HWKingdom : public RecordedWindow {};
class HWInventory : public RecordedWindow {};
class HWTrainingHeroAndChangeClass : public RecordedWindow {};
class HWUnitInfo : public RecordedWindow {};

// Ties a window name to a template that puts a W on the new root. The name must be spelled like
// the class, since the tests compare the recorded type name with it.
template <class W>
void Register(Engine::Runtime& rt, const char* name) {
    rt.RegisterTemplate(name, [](Engine::GameObject& root) { root.AddComponent<W>(); });
}

// The bottom panel as the level screen has it, over a window host whose
// windows only record their opening.
class HPBottomTest : public ::testing::Test {
protected:
    // The save is in place before any object exists, and a scene is loaded before the tests create
    // objects in it.
    HPBottomTest() {
        Engine::Log::SetEcho(false);
        Game::Data::saver = &saver;
        RecordedWindow::opened.clear();
        RecordedWindow::hidden = 0;
        CastleButton::HasMoney = false;
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
        Register<HWKingdom>(rt, "HWKingdom");
        Register<HWInventory>(rt, "HWInventory");
        Register<HWTrainingHeroAndChangeClass>(rt, "HWTrainingHeroAndChangeClass");
        Register<HWUnitInfo>(rt, "HWUnitInfo");
        // Tests start past the mana tutorial; the one about the disabled castle button turns this
        // off again.
        saver.spendXp = true;
    }
    ~HPBottomTest() override {
        // Shut down by hand while the save is still alive: rt is declared before saver, so on its
        // own it would be destroyed after it.
        rt.Shutdown();
        Game::Data::saver = nullptr;
        CastleButton::HasMoney = false;
    }
    // The level screen: a boss level or not.
    HPBottom* Build(bool bossLevel = false) {
        // The boss flag is set before the panel is built, so the panel can't see a level without
        // it.
        Engine::GameObject::Create("LevelBuilder")->AddComponent<LevelBuilder>()->boss = bossLevel;
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        // The same four names that the constructor registers; a window needs both entries to be
        // opened here.
        host->_windowsPrefabs = {"HWKingdom", "HWInventory", "HWTrainingHeroAndChangeClass", "HWUnitInfo"};
        panel = BuildHPBottom(*ui, *host);
        // One step lets the panel do its first-frame work before a test looks at it.
        Frames(1);
        return panel;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    // The cast drops a part frame, so one more is added: 0.3 s is about 18 frames, and the extra
    // one carries the clock past the end.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame) + 1); }
    static Engine::CanvasGroup* Group(const Engine::Ref<Engine::Button>& b) {
        return b->GetComponent<Engine::CanvasGroup>();
    }
    // The HButton sits on the same object as its Button and holds the state and the message.
    static HButton* Look(const Engine::Ref<Engine::Button>& b) { return b->GetComponent<HButton>(); }
    std::vector<std::string> Opened() const {
        std::vector<std::string> kinds;
        for (const auto& [kind, args] : RecordedWindow::opened) kinds.push_back(kind);
        return kinds;
    }
    float PanelAlpha() const { return panel->GetComponent<Engine::CanvasGroup>()->alpha; }

    Engine::Runtime rt;
    Saver saver;
    UIHandler* host = nullptr;
    HPBottom* panel = nullptr;
};

TEST_F(HPBottomTest, TheCastleAndBattleButtonsSwapAndIsKingdomReadsWhichIsShown) {
    Build();
    EXPECT_FALSE(panel->IsKingdom());
    EXPECT_EQ(Group(panel->_btnCastle)->alpha, 1);
    EXPECT_EQ(Group(panel->_btnBattle)->alpha, 0);

    panel->_btnCastle->onClick();
    EXPECT_FALSE(Group(panel->_btnCastle)->interactable);  // a second tap now does nothing
    EXPECT_FALSE(panel->_btnCastle->IsInteractable());
    ASSERT_EQ(Opened(), std::vector<std::string>{"HWKingdom"});
    // The cast needs the exact type: the argument has to be stored as a std::string, and a plain
    // character pointer would throw here.
    EXPECT_EQ(std::any_cast<std::string>(RecordedWindow::opened[0].second.at(0)), "Castle");
    // Ten frames are about 0.17 s, which is still inside the switch.
    Frames(10);
    EXPECT_EQ(Group(panel->_btnCastle)->alpha, 1);  // the tapped one stays visible during the switch
    EXPECT_FALSE(panel->IsKingdom());
    Seconds(0.3f);
    EXPECT_TRUE(panel->IsKingdom());
    EXPECT_EQ(Group(panel->_btnCastle)->alpha, 0);
    EXPECT_EQ(Group(panel->_btnBattle)->alpha, 1);

    panel->_btnBattle->onClick();
    EXPECT_EQ(RecordedWindow::hidden, 1);  // the castle screen's overlay closes
    EXPECT_FALSE(Group(panel->_btnBattle)->interactable);
    Seconds(0.3f);
    EXPECT_FALSE(panel->IsKingdom());
    EXPECT_EQ(Group(panel->_btnCastle)->alpha, 1);
    EXPECT_TRUE(Group(panel->_btnCastle)->interactable);
}

TEST_F(HPBottomTest, BeforeTheTutorialSpendsManaTheCastleButtonIsDisabledAndItsArrowHidden) {
    saver.spendXp = false;
    // With money available, only the unspent mana can be what keeps the arrow hidden.
    CastleButton::HasMoney = true;
    Build();
    Frames(2);
    EXPECT_EQ(Look(panel->_btnCastle)->State(), ButtonState::NORMAL);  // the state stays; the look is disabled
    EXPECT_FALSE(panel->_btnCastle->interactable());
    EXPECT_FALSE(panel->_arrowCastle->activeSelf());
    // No event is sent: the button reads the save and the money flag by itself, and a single frame
    // is enough for it to notice.
    saver.spendXp = true;
    Frames(1);
    EXPECT_TRUE(panel->_btnCastle->interactable());
    EXPECT_TRUE(panel->_arrowCastle->activeSelf());
    CastleButton::HasMoney = false;
    Frames(1);
    EXPECT_FALSE(panel->_arrowCastle->activeSelf());
}

TEST_F(HPBottomTest, TheTrainingButtonExplainsItselfUntilTheBarracksStand) {
    Build();
    HButton* train = Look(panel->_btnTrain);
    ASSERT_NE(train->_message.Get(), nullptr);
    EXPECT_EQ(train->_message->_message->text(), "Build\nbarracks");
    EXPECT_TRUE(panel->_btnTrain->interactable());  // looks disabled, stays tappable
    // Called directly, past the button, to show that the refusal lies in the method and not only
    // in the look.
    panel->Train();
    EXPECT_TRUE(Opened().empty());

    // A saved slot named "Barracks" is enough to unlock training, and the next frame picks it up.
    saver.savedSlots.emplace_back("Barracks", 0);
    Frames(1);
    EXPECT_EQ(train->State(), ButtonState::NORMAL);
    panel->_btnTrain->onClick();
    ASSERT_EQ(Opened(), std::vector<std::string>{"HWTrainingHeroAndChangeClass"});
    EXPECT_EQ(std::any_cast<std::string>(RecordedWindow::opened[0].second.at(0)), "Warrior");
}

TEST_F(HPBottomTest, ButtonsOpenTheirWindowsAndTheQuestsTapIsRemembered) {
    Build();
    panel->Heroes();  // no hero on the field: nothing
    panel->Items();
    ASSERT_EQ(Opened(), std::vector<std::string>{"HWInventory"});
    // A reference into the static list: it holds only as long as no other window opens, because
    // growth may move the elements.
    const ObjectArray& args = RecordedWindow::opened[0].second;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_FALSE(args[0].has_value());
    EXPECT_FALSE(args[1].has_value());
    EXPECT_EQ(std::any_cast<int>(args[2]), 0);
    panel->Shop();  // no gem shop placed: nothing
    panel->Quests();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ClickTicketQuest"), 1);
}

TEST_F(HPBottomTest, ABossLevelShowsOnlyTheBossButtonSet) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        Build(boss);
        EXPECT_EQ(panel->_buttonsCommon->activeSelf(), !boss);
        EXPECT_EQ(panel->_buttonsBoss->activeSelf(), boss);
        // Destroyed at once, so that the first pass's panel is gone before the second one is
        // built.
        Engine::Object::DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(HPBottomTest, ThePanelHidesAndShowsWithTheHudAndThePlayMenuHidesItForAMoment) {
    Build();
    EXPECT_EQ(PanelAlpha(), 1);
    Dispatcher::Send(HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, std::any(false));
    Frames(1);
    EXPECT_EQ(PanelAlpha(), 0);
    Dispatcher::Send(HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, std::any(true));
    Frames(1);
    EXPECT_EQ(PanelAlpha(), 1);

    panel->IsPlayMenu = true;
    Dispatcher::Send(HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, std::any(false));
    // About 49 frames, or 0.82 s, and the bar is still hidden; the next wait ends near 0.93 s, so
    // the return must fall between the two. The flag clears itself by then, which makes the hiding
    // a one-time affair.
    Seconds(0.8f);
    EXPECT_EQ(PanelAlpha(), 0);
    Seconds(0.1f);
    EXPECT_EQ(PanelAlpha(), 1);
    EXPECT_FALSE(panel->IsPlayMenu);
}

TEST_F(HPBottomTest, TheHeroMarkFollowsTheSaveEveryTenthFrame) {
    HeroData hero;
    hero.name = std::string("a");
    saver.heroes.push_back(hero);
    Build();
    // Ten frames span a full polling period, so the mark has been refreshed from the save at least
    // once.
    Frames(10);
    EXPECT_FALSE(panel->_markHeroes->activeSelf());
    saver.heroes[0].canEquip = true;
    int lag = 0;
    // Counts the frames until the mark appears; the limit of 20 ends the loop if it never does.
    while (!panel->_markHeroes->activeSelf() && lag < 20) {
        Frames(1);
        ++lag;
    }
    EXPECT_GE(lag, 1);
    // The lag depends on where in the period the save changed: right after a refresh it is the
    // full ten frames, just before one it is a single frame.
    EXPECT_LE(lag, 10);
}

}  // namespace
