/*
 * Tests the team section by building it on a bare canvas, showing it for a monster and reading
 * back heads, team and captions. A second monster stands for a target elsewhere: heroes among its
 * fighters count as busy once it is in Marks. Picks go through the heads' own buttons, so the path
 * from click to team is covered too. Other tests take single heads from the list, or from the
 * second row builder, and check their state directly. TeamController::Marks and
 * HeroView::selectCount are static, so the fixture resets them for each test.
 */
#include "battle/MonsterView.h"
#include "heroes/HeadInListView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeadsListNew.h"
#include "heroes/HeroTestScene.h"
#include "heroes/LinksUtil.h"
#include "heroes/TeamController.h"
#include "heroes/TeamTemplates.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pointers below are plain views of objects that live in the scene; the fixture deletes none
// of them.
class TeamTest : public HeroTestScene {
protected:
    TeamTest() {
        TeamController::Marks().clear();
        HeroView::selectCount = 0;
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        team = BuildTeamSection(*ui);
        monster = Engine::GameObject::Create("Monster")->AddComponent<MonsterView>();
        other = Engine::GameObject::Create("Other")->AddComponent<MonsterView>();
    }
    // Marks outlives the test while its entries hold plain pointers to this test's monsters, so
    // they must not reach the next one.
    ~TeamTest() override { TeamController::Marks().clear(); }

    // Makes the record first, as the factory spawns by name, and then takes the last child of the
    // field as the new hero. This relies on a spawn being appended at the end.
    HeroView* Spawn(const std::string& name, const std::string& rank = {}, int level = 0) {
        Add(name, rank, level);
        factory->Spawn(name);
        return Unit(field->transform().childCount() - 1);
    }
    // The heroes of the head row, in order, by name.
    std::vector<std::string> Heads() const {
        std::vector<std::string> names;
        for (const auto& child : team->_headsList->IconParent()->transform().Children()) {
            // Removed heads stay in the row as hidden children until the frame ends, so only
            // active ones count.
            if (!child->activeSelf()) continue;
            names.push_back(child->GetComponent<HeadInListView>()->heroData.name);
        }
        return names;
    }
    // A "-" stands for a slot that was emptied but keeps its place in the list, so slot numbers
    // can be checked as well as names.
    std::vector<std::string> Team() const {
        std::vector<std::string> names;
        for (const auto& h : *team->Fighters())
            names.push_back(h ? h->GetComponent<HeroView>()->UnitName : std::string("-"));
        return names;
    }
    void Click(const std::string& name) {
        for (const auto& child : team->_headsList->IconParent()->transform().Children()) {
            auto* head = child->GetComponent<HeadInListView>();
            if (child->activeSelf() && head->heroData.name == name) {
                child->GetComponentInChildren<Engine::Button>(true)->onClick.Invoke();
                // The click may rebuild the row being walked, so the loop must end here.
                return;
            }
        }
        ADD_FAILURE() << "no head " << name;
    }
    const std::string& Caption() const { return team->_buttonCaption->text(); }

    TeamController* team = nullptr;
    MonsterView* monster = nullptr;
    MonsterView* other = nullptr;
};

// The target's own hero leads, then the free unhurt ones by class (Warrior, Archer, no rank) and
// by falling level within a class, then the hurt and the busy. The high levels of war_hurt (9) and
// busy (20) show that level does not lift a hero who can't be picked.
TEST_F(TeamTest, HeadOrderTeamFreeUnhurtClassLevel) {
    Spawn("adv0");
    Spawn("arc3", "Archer", 3);
    HeroView* hurt = Spawn("war_hurt", "Warrior", 9);
    Spawn("war1", "Warrior", 1);
    Spawn("war5", "Warrior", 5);
    HeroView* busy = Spawn("busy", "Warrior", 20);
    // This hero has no rank, level 0 and is spawned last, so only its place in the team can bring
    // it to the front.
    HeroView* mine = Spawn("mine");
    hurt->SetCurrentHp(1);
    other->Fighters()->emplace_back(&busy->gameObject());
    // Being a fighter of the other target is not enough: heroes are found busy through the marked
    // targets.
    TeamController::Marks().push_back({other, other});
    monster->Fighters()->emplace_back(&mine->gameObject());
    team->Show(*monster, false);
    EXPECT_EQ(Heads(), (std::vector<std::string>{"mine", "war5", "war1", "arc3", "adv0", "war_hurt", "busy"}));
    // The four are war5, war1, arc3 and adv0; the hero already in the team is not counted as
    // available.
    EXPECT_EQ(team->Available().size(), 4u);
    EXPECT_FALSE(team->hadNone);
}

// Walks the button through both of its steps. Captions are compared with the constants and also
// with the full text, so an edit to a constant fails here too.
TEST_F(TeamTest, AutofillThenAttackWithExactCaptions) {
    for (int i = 0; i < 3; ++i) Spawn("h" + std::to_string(i));
    team->Show(*monster, false);
    EXPECT_EQ(Caption(), TeamController::kAutofillCaption);
    EXPECT_EQ(Caption(),
              "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Blue Shadow\"><#0A3355>Autofill</color></font>");
    team->Autofill();
    EXPECT_EQ(Team(), (std::vector<std::string>{"h0", "h1", "h2"}));
    EXPECT_EQ(Caption(),
              "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Yellow Shadow\"><#81170F>Attack</color></font>");
    // Three heroes with 100 health each make 300. Level 0 counts as 1, so the level sum is 3 and
    // not 0.
    EXPECT_EQ(team->_hp->text(), "300");
    EXPECT_EQ(team->_level->text(), "3");
    bool hidden = false;
    team->hideWindow = [&] { hidden = true; };
    // The second press finds a filled team, so it sends it: the window closes, each of the three
    // heroes is selected once and the team stays as it was.
    team->Autofill();
    EXPECT_TRUE(hidden);
    EXPECT_EQ(HeroView::selectCount, 3);
    EXPECT_EQ(Team().size(), 3u);
}

TEST_F(TeamTest, NobodyFreeShowsTheGreyCaptionAndDoesNothing) {
    Spawn("h")->SetCurrentHp(5);
    team->Show(*monster, false);
    EXPECT_EQ(Caption(), TeamController::kDisabledCaption);
    team->Autofill();
    EXPECT_TRUE(team->Fighters()->empty());
}

// Slots keep their numbers. With all six taken, a seventh pick is dropped; taking h2 out leaves a
// gap at index 2, and the next pick goes into that gap and not to the end.
TEST_F(TeamTest, ToggleRefillsTheEmptiedSlotAndASeventhHeadChangesNothing) {
    for (int i = 0; i < 7; ++i) Spawn("h" + std::to_string(i));
    team->Show(*monster, false);
    for (int i = 0; i < 6; ++i) Click("h" + std::to_string(i));
    EXPECT_EQ(Team().size(), 6u);
    Click("h6");
    EXPECT_EQ(Team(), (std::vector<std::string>{"h0", "h1", "h2", "h3", "h4", "h5"}));
    Click("h2");
    EXPECT_EQ(Team(), (std::vector<std::string>{"h0", "h1", "-", "h3", "h4", "h5"}));
    Click("h6");
    EXPECT_EQ(Team(), (std::vector<std::string>{"h0", "h1", "h6", "h3", "h4", "h5"}));
}

// The target came with a fighter, so Clear must leave the team alone, while Remove still works on
// it. Removing the only hero leaves a list of one empty place, not an empty list.
TEST_F(TeamTest, ClearOnlyEmptiesATeamMadeInThisOpening) {
    HeroView* a = Spawn("a");
    monster->Fighters()->emplace_back(&a->gameObject());
    team->Show(*monster, false);
    team->Clear();
    EXPECT_EQ(Team(), (std::vector<std::string>{"a"}));
    team->Remove(0);
    team->Remove(7);  // out of range: ignored
    EXPECT_EQ(Team(), (std::vector<std::string>{"-"}));
}

// The numbers fit a count of level steps times seconds per class: 2 for an Archer, 3 for a
// Warrior, 4 without a rank. Level 0 gives 6 steps, so 12 and 24; levels 25 and 29 give one step;
// at 30 and 44 no wait is left.
TEST(BossHeadTest, CooldownByLevelAndClass) {
    struct Case {
        int level;
        const char* rank;
        int seconds;
    };
    for (const Case& c : {Case{0, "Archer", 12}, Case{0, "", 24}, Case{25, "Warrior", 3}, Case{29, "", 4},
                          Case{30, "Warrior", 0}, Case{44, "Archer", 0}})
        EXPECT_EQ(HeadInListView::CooldownSeconds(c.level, c.rank), c.seconds) << c.level << " " << c.rank;
}

// Why a team stays empty shows on the heads: a hurt, a busy and a resting
// hero (out of sight in the heal home) get grey, disabled heads with their
// health; a free one stays in colour and can be picked.
TEST_F(TeamTest, HurtBusyAndRestingHeroesShowGreyDisabledHeadsWithTheirHealth) {
    Spawn("free");
    HeroView* hurt = Spawn("hurt");
    HeroView* busy = Spawn("busy");
    HeroView* resting = Spawn("resting");
    hurt->SetCurrentHp(25);
    resting->SetCurrentHp(40);
    // The hero is inactive on the field, yet the row must still list it.
    resting->gameObject().SetActive(false);
    other->Fighters()->emplace_back(&busy->gameObject());
    TeamController::Marks().push_back({other, other});
    team->Show(*monster, false);
    rt.Step(0.02f);
    // The health share is taken of 100 points, so 25 gives 0.25 and 40 gives 0.4. The busy hero
    // has full health, so its grey head can only come from the other team.
    struct Case {
        const char* name;
        bool enabled;
        float hp;
    } cases[] = {{"free", true, 1}, {"hurt", false, 0.25f}, {"busy", false, 1}, {"resting", false, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadInListView* head = nullptr;
        for (const auto& child : team->_headsList->IconParent()->transform().Children())
            if (auto* h = child->GetComponent<HeadInListView>(); child->activeSelf() && h->heroData.name == c.name)
                head = h;
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->gameObject().GetComponentInChildren<Engine::Button>(true)->interactable(), c.enabled);
        EXPECT_FLOAT_EQ(head->FillAmount(), c.hp);
        EXPECT_FLOAT_EQ(head->Head->material()->GetFloat("_GrayscaleAmount"), c.enabled ? 0.f : 1.f);
        EXPECT_EQ(head->BackHead->sprite(), c.enabled ? "heads/back_adv" : "heads/back_disabled");
    }
    EXPECT_EQ(Caption(), TeamController::kAutofillCaption);
    // The free one goes elsewhere too: nobody is left, the button turns grey.
    other->Fighters()->emplace_back(&team->Available().front()->gameObject());
    // The other target is already marked, so its new fighter counts as busy as soon as Show looks
    // at the heroes again.
    team->Show(*monster, false);
    EXPECT_EQ(Caption(), TeamController::kDisabledCaption);
    EXPECT_EQ(team->_button->sprite(), team->_buttonDisabled);
    team->Autofill();
    EXPECT_TRUE(team->Fighters()->empty());
}

// Checks a head without a team around it. SetSleep takes whether the hero sleeps and whether the
// fight is the reason; only sleep without a fight counts as healing.
TEST_F(TeamTest, AHeadShowsItsRestingMarkOpenLevelScaleAndOwnEquipSign) {
    HeroView* hero = Spawn("war", "Warrior");
    // The callbacks are, in order, the click, whether the hero can be picked and whether it is
    // selected.
    HeadInListView* head = team->_headsList->Add(
        *hero, [](HeroView&) {}, [](HeroView&) { return true; }, [](HeroView&) { return false; });
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->IsHealing());
    head->SetSleep(true, false);
    EXPECT_TRUE(head->SleepObj->activeSelf());
    EXPECT_TRUE(head->IsHealing());
    head->SetSleep(true, true);
    EXPECT_FALSE(head->IsHealing());
    EXPECT_TRUE(head->SleepObjFight->activeSelf());
    head->SetSleep(false, true);
    EXPECT_FALSE(head->SleepObj->activeSelf());
    head->SetOpenLvlText(7);
    EXPECT_EQ(head->_openLvl->text(), "Open at\n7 lvl");
    head->SetupScale(0.8f);
    EXPECT_FLOAT_EQ(head->transform().localScale().x, 0.8f);
    // A record of another name must not switch the sign on, even though it can equip; the same
    // flag on a copy of the head's own record does.
    HeroData someone;
    someone.name = "arc";
    someone.canEquip = true;
    head->EquipSign(someone);
    EXPECT_FALSE(head->SignEquip->activeSelf());
    HeroData own = head->heroData;
    own.canEquip = true;
    head->EquipSign(own);
    EXPECT_TRUE(head->SignEquip->activeSelf());
}

// Covers both forms of Add in the second row builder: one for a hero on the field, one for a
// record with no hero behind it.
TEST_F(TeamTest, TheSecondRowBuilderMakesFieldHeadsAndRecordCards) {
    LinksUtil* links = LinksUtil::Create(kHeroHeadTemplate);
    ASSERT_EQ(LinksUtil::instance.Get(), links);
    ASSERT_NE(links->MedKit(), nullptr);
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    HeadsListNew heads = links->GetHeadsListNew(row->transform());
    HeroView* hero = Spawn("war", "Warrior");
    // The record can equip, so the missing sign below is due to the row and not to the hero.
    Add("war").canEquip = true;
    int clicks = 0;
    // Selection and permission are separate: this head glows as selected while its button stays
    // disabled.
    HeadInListView* onField = heads.Add(
        *hero, [&](HeroView&) { ++clicks; }, [](HeroView&) { return false; }, [](HeroView&) { return true; });
    ASSERT_NE(onField, nullptr);
    EXPECT_TRUE(onField->IsSelected());
    EXPECT_TRUE(onField->Glow->activeSelf());
    EXPECT_FALSE(onField->SignEquip);  // no signs in this row
    EXPECT_FALSE(onField->gameObject().GetComponentInChildren<Engine::Button>(true)->interactable());

    HeroData card;
    card.name = "bonus";
    std::string picked;
    // Both question callbacks are null: a card without a pick check is enabled. The 5 gives the
    // opening level text, and "New" takes the place of the level number.
    HeadInListView* locked = heads.Add(
        card, [&](const HeroData& h) { picked = h.name; }, nullptr, nullptr, 5, "New", true);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->Level->text(), "New");
    EXPECT_EQ(locked->_openLvl->text(), "Open at\n5 lvl");
    EXPECT_TRUE(locked->_lock ? locked->_lock->activeSelf() : true);
    // No hero on the field stands behind a card, so its health bar is full.
    EXPECT_FLOAT_EQ(locked->FillAmount(), 1.f);
    Engine::Button* button = locked->gameObject().GetComponentInChildren<Engine::Button>(true);
    EXPECT_TRUE(button->interactable());
    button->onClick.Invoke();
    EXPECT_EQ(picked, "bonus");
    HeadInListView* refused = heads.Add(
        card, nullptr, [](const HeroData&) { return false; }, [](const HeroData&) { return false; }, 0, "", false);
    EXPECT_FALSE(refused->gameObject().GetComponentInChildren<Engine::Button>(true)->interactable());
    EXPECT_FALSE(refused->IsSelected());
    heads.Clear();
    // Clear leaves the objects to be destroyed at the end of the frame, so the child count drops
    // to zero only after a step.
    rt.Step(0.02f);
    EXPECT_EQ(row->transform().childCount(), 0);
}

// Adds nothing to the fixture; it gives the boss head tests a suite name of their own.
class BossHeadCycle : public TeamTest {};

// The wait is 3 seconds: after 0.5 the remaining 2.5 are shown as "02sec.", and twelve more steps
// of 0.25 bring the total to 3.5, past the end. A death is final for the head: giving the hero
// health again does not take "Lose" away.
TEST_F(BossHeadCycle, CountsDownThenChargesAndLosesOnDeath) {
    HeroView* hero = Spawn("war", "Warrior", 25);  // 1 x 3 s
    HeadsList* list = team->_headsList.Get();
    HeadInListView* head = list->Add(
        *hero, [](HeroView&) {}, [](HeroView&) { return true; }, [](HeroView&) { return false; });
    ASSERT_NE(head, nullptr);
    head->heroView = hero;
    head->IsBoss = true;
    head->SetCooldown();
    rt.Step(0.5f);
    EXPECT_FALSE(head->IsCharged());
    EXPECT_EQ(head->Count->text(), "02sec.");
    for (int i = 0; i < 12; ++i) rt.Step(0.25f);
    EXPECT_TRUE(head->IsCharged());
    EXPECT_EQ(head->Count->text(), "Tap<space=-0.25em>!");
    hero->SetCurrentHp(0);
    rt.Step(0.02f);
    EXPECT_EQ(head->Count->text(), "Lose");
    hero->SetCurrentHp(50);
    rt.Step(0.02f);
    EXPECT_EQ(head->Count->text(), "Lose");
}

#if WICKER_DEV_TOOLS
// The keys act on a head that was never set up as a boss: B charges it, N kills its hero and V
// starts the cooldown again.
TEST_F(BossHeadCycle, DeveloperKeysChargeKillAndCoolAHead) {
    HeroView* hero = Spawn("war", "Warrior", 25);
    HeadInListView* head = team->_headsList.Get()->Add(
        *hero, [](HeroView&) {}, [](HeroView&) { return true; }, [](HeroView&) { return false; });
    ASSERT_NE(head, nullptr);
    // A press needs a frame after it, as the heads react to keys during the step. Both small and
    // capital letters are fed, and both must work.
    auto key = [this](const char* name) {
        Engine::Input::FeedKeyDown(name);
        Engine::Input::FeedKeyUp(name);
        rt.Step(0.02f);
    };
    key("b");
    EXPECT_EQ(head->Count->text(), "Tap<space=-0.25em>!");
    key("N");
    EXPECT_EQ(head->Count->text(), "Lose");
    key("V");
    EXPECT_FALSE(head->IsCharged());
}
#endif

}  // namespace
