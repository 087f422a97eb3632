#include "battle/MonsterView.h"
#include "heroes/HeadInListView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroTestScene.h"
#include "heroes/TeamController.h"
#include "heroes/TeamTemplates.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    ~TeamTest() override { TeamController::Marks().clear(); }

    HeroView* Spawn(const std::string& name, const std::string& rank = {}, int level = 0) {
        Add(name, rank, level);
        factory->Spawn(name);
        return Unit(field->transform().childCount() - 1);
    }
    // The heroes of the head row, in order, by name.
    std::vector<std::string> Heads() const {
        std::vector<std::string> names;
        for (const auto& child : team->_headsList->IconParent()->transform().Children()) {
            if (!child->activeSelf()) continue;
            names.push_back(child->GetComponent<HeadInListView>()->heroData.name);
        }
        return names;
    }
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

TEST_F(TeamTest, HeadOrderTeamFreeUnhurtClassLevel) {
    Spawn("adv0");
    Spawn("arc3", "Archer", 3);
    HeroView* hurt = Spawn("war_hurt", "Warrior", 9);
    Spawn("war1", "Warrior", 1);
    Spawn("war5", "Warrior", 5);
    HeroView* busy = Spawn("busy", "Warrior", 20);
    HeroView* mine = Spawn("mine");
    hurt->SetCurrentHp(1);
    other->Fighters()->emplace_back(&busy->gameObject());
    TeamController::Marks().push_back({other, other});
    monster->Fighters()->emplace_back(&mine->gameObject());
    team->Show(*monster, false);
    EXPECT_EQ(Heads(), (std::vector<std::string>{"mine", "war5", "war1", "arc3", "adv0", "war_hurt", "busy"}));
    EXPECT_EQ(team->Available().size(), 4u);
    EXPECT_FALSE(team->hadNone);
}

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
    EXPECT_EQ(team->_hp->text(), "300");
    EXPECT_EQ(team->_level->text(), "3");
    bool hidden = false;
    team->hideWindow = [&] { hidden = true; };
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

class BossHeadCycle : public TeamTest {};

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
TEST_F(BossHeadCycle, DeveloperKeysChargeKillAndCoolAHead) {
    HeroView* hero = Spawn("war", "Warrior", 25);
    HeadInListView* head = team->_headsList.Get()->Add(
        *hero, [](HeroView&) {}, [](HeroView&) { return true; }, [](HeroView&) { return false; });
    ASSERT_NE(head, nullptr);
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
