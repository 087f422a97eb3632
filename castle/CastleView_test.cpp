/*
 * Checks how the castle turns saved building levels and small formula tables into income, hero
 * bonuses, upgrade offers, purchases and timed payouts. The usual order is to write the saved
 * state first, then create the castle, then read its values or what delegates recorded. Later
 * changes show up through the call under test: an offer query reads the saved levels afresh, while
 * bonuses wait for UpdateBonuses. The coin tests have their own fixture, with only a castle and a
 * tax building, and step short frames so that a cycle's length and gain can be traced by hand.
 */
#include "castle/CastleView.h"

#include "battle/LevelBuilder.h"
#include "castle/CastleCoinsView.h"
#include "castle/CastleTestScene.h"
#include "castle/CoinsController.h"
#include "castle/HeroClass.h"
#include "castle/ShowDamage.h"
#include "heroes/ClassParams.h"
#include "heroes/HeroCounter.h"
#include "heroes/SpawnPoint.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Buildings with one linear key each: the castle earns coins, the mill its
// key "M", the house "PeopleCount"; the mine stands on the field.
const char* kSlots =
    "Castle,,,0,100,\"1,5\",,\nMill,,,70,100,\"1,5\",,\nHouse,,,0,100,\"1,5\",,\nCopper,,,0,100,\"1,5\",,\n"
    "SourceOfPower,,,0,100,\"1,5\",,\n";
// The last two numbers are the value at level 0 and the gain per level after it, so the mill at
// level 2 gives 5 + 2 x 2 = 9. A gain of 0, as for the castle, keeps the value constant.
const char* kFormula =
    "Castle,IncomeSoftCurrency,3,0\nMill,M,5,2\nHouse,PeopleCount,1,1\nCopper,CopperIncomeSoftCurrency,2,1\n"
    "SourceOfPower,AllPower,20,0\n";

class CastleViewTest : public CastleTestScene {
protected:
    CastleViewTest() { Tables(kSlots, kFormula); }

    // The heroes' class tables with one level of these stats; each bonus the
    // castle hands on is recorded as the change of the class total.
    void ClassStats(int baseDmg, int baseHp) {
        for (HeroClass c : {HeroClass::Adventurer, HeroClass::Warrior, HeroClass::Archer}) {
            auto params = std::make_shared<ClassParams>(std::vector<BaseLevelParam>{{baseDmg, baseHp}});
            // Each table and stat has its own recorder whose last total starts at 0, so totals of
            // 3 and then 2 are stored as 3 and -1.
            params->OnDmgChanged += Engine::Delegate<int>([this, c, last = 0](int total) mutable {
                dmgGiven[c].push_back(total - last);
                last = total;
            });
            params->OnHpChanged += Engine::Delegate<int>([this, c, last = 0](int total) mutable {
                hpGiven[c].push_back(total - last);
                last = total;
            });
            (c == HeroClass::Warrior  ? SpawnPoint::WarriorParams
             : c == HeroClass::Archer ? SpawnPoint::ArcherParams
                                      : SpawnPoint::AdventurerParams) = params;
        }
        if (!counter) counter = Engine::GameObject::Create("HeroCounter")->AddComponent<HeroCounter>();
    }
    int HeroLimit() const { return counter ? counter->MaxSpawns : -1; }
    // Keeps the castle's own order, so comparing the result with an expected vector checks the
    // order of the offers too.
    std::vector<std::pair<std::string, int>> Offers() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& [def, level] : castle->GetUpgrades()) out.emplace_back(def->Name, level);
        return out;
    }
    // A missing key reads as 0; a test that must tell absence from a zero value looks at
    // upgradeValues itself.
    int Value(const std::string& key) const {
        const auto it = castle->upgradeValues.find(key);
        return it == castle->upgradeValues.end() ? 0 : it->second;
    }

    std::map<HeroClass, std::vector<int>> dmgGiven, hpGiven;
    HeroCounter* counter = nullptr;
};

TEST_F(CastleViewTest, WithoutBuildingsEverySumIsZero) {
    ClassStats(15, 100);
    saver.bonusHeroes = 2;
    // Differs from the expected 5000, so the check below shows that creating the castle sets it.
    TaxView::Capacity = 1;
    MakeCastle();
    EXPECT_TRUE(castle->upgradeValues.empty());
    EXPECT_EQ(castle->GenerateCoins(), 0);
    EXPECT_EQ(TaxView::Capacity, 5000);
    EXPECT_EQ(HeroLimit(), 7 + 2);
    // A bonus of zero is not handed on, so no recorder ran and the map has no entry.
    EXPECT_TRUE(dmgGiven.empty());
    EXPECT_EQ(CastleView::GetMoneyMine(""), 0);
    EXPECT_EQ(CastleView::GetMoneyMineSafe("Iron"), 0);
}

// A building saved above the castle's level counts only up to that level: with the castle at 2,
// the mill's 3 and the mine's 4 both count as 2.
TEST_F(CastleViewTest, BuildingsCountTheirLevelsUpToTheCastlesLevel) {
    Slot("Castle", 2);
    Slot("Mill", 3);
    Slot("Copper", 4);
    MakeCastle();
    EXPECT_EQ(Value("M"), 5 + 2 * 2);  // levels 0 to 2; level 3 counts from castle level 3
    EXPECT_EQ(Value("IncomeSoftCurrency"), 3);
    // With the income key at 3, one payout is 20 times it and the store holds 100 times it.
    EXPECT_EQ(castle->_bonusCoins, 60);
    EXPECT_EQ(castle->_bonusCoinsSafe, 300);
    // The mine's value is 2 + 1 x 2 = 4 at its counted level; the output is 10 times that, 40, and
    // the safe amount 50 times, 200.
    EXPECT_EQ(CastleView::moneyCMine, 2 * 5 * (2 + 2));
    EXPECT_EQ(CastleView::moneyCMineSafe, 2 * 25 * 4);
    // Set after the castle was created, so it has to be applied on reading. It lifts the output to
    // 160 and leaves the safe amount alone.
    CastleView::MineMult = 4;
    EXPECT_EQ(CastleView::GetMoneyMine("Copper"), 4 * 40);
    EXPECT_EQ(CastleView::GetMoneyMineSafe("Copper"), 200);
    // The mill (4 > 3) and the mine (on the field) are not offered; the castle is.
    const std::vector<std::pair<std::string, int>> expected = {{"Castle", 3}, {"House", 0}};
    EXPECT_EQ(Offers(), expected);
}

// A missing castle caps the counted level at 0, so the house saved at 2 gives its base 1. Offers
// reach one level above the cap: the mill's next level 1 is in, the house's next level 3 is out.
TEST_F(CastleViewTest, WithoutACastleOnlyLevelZeroCounts) {
    Slot("Mill", 0);
    Slot("House", 2);
    MakeCastle();
    EXPECT_EQ(Value("M"), 5);
    EXPECT_EQ(Value("PeopleCount"), 1);
    const std::vector<std::pair<std::string, int>> expected = {{"Castle", 0}, {"Mill", 1}};
    EXPECT_EQ(Offers(), expected);
}

TEST_F(CastleViewTest, PercentBonusesNeedTheRebuiltBuildingAndRoundHalfToEven) {
    ClassStats(15, 50);
    Slot("SourceOfPower", 0);
    MakeCastle();
    EXPECT_TRUE(dmgGiven.empty());  // not rebuilt: nothing added
    // The list alone changes nothing until UpdateBonuses runs. The 20 percent then applies to
    // damage and leaves health untouched.
    saver.rebuilded.push_back("SourceOfPower");
    castle->UpdateBonuses();
    EXPECT_EQ(dmgGiven[HeroClass::Adventurer], std::vector<int>{3});  // R(300 / 100)
    EXPECT_EQ(dmgGiven[HeroClass::Archer], std::vector<int>{3});
    EXPECT_TRUE(hpGiven.empty());

    // A boost of 10 percent on base 25: R(2.5) = 2; its end hands the fall on.
    ClassStats(25, 50);
    // The castle remembers the bonus it last gave and hands on only the difference: 2 after 3 is
    // -1, and 0 after 2 is -2. Rounding 2.5 up would leave no change to record. The recorded lists
    // are not cleared, so the first 3 stays in them.
    saver.rebuilded.clear();
    CastleView::bonusPotionDmg = 10;
    castle->UpdateBonuses();
    EXPECT_EQ(dmgGiven[HeroClass::Warrior], (std::vector<int>{3, -1}));  // 3 -> 2
    CastleView::bonusPotionDmg = 0;
    castle->UpdateBonuses();
    EXPECT_EQ(dmgGiven[HeroClass::Warrior], (std::vector<int>{3, -1, -2}));
}

TEST_F(CastleViewTest, ABlockedBuildingIsOfferedOnceAnyRequirementIsMet) {
    struct Case {
        int castleLevel;
        int gameLevel;  // 0-based
        bool offered;
    } cases[] = {{1, 0, false}, {2, 0, true}, {0, 2, true}, {1, 1, false}};
    Slot("Castle", 0);
    MakeCastle();
    BlockedByObjects blocked("Mill", 0);
    // Either entry alone lifts the block: castle level 2 or game level 3. A saved game level of 2
    // is the third level and meets it; a saved 1 falls short.
    blocked.blockedBy = {SavedSlot("Castle", 2), SavedSlot("level", 3)};
    castle->_blockedByObjects = {blocked};
    for (const Case& c : cases) {
        SCOPED_TRACE("castle " + std::to_string(c.castleLevel) + ", game level " + std::to_string(c.gameLevel));
        // Edits the saved state in place with no rebuild of the castle, so GetUpgrades has to read
        // the current levels on each call.
        saver.savedSlots[0].level = c.castleLevel;
        saver.level = c.gameLevel;
        bool found = false;
        for (const auto& [name, level] : Offers())
            if (name == "Mill") found = level == 0;
        EXPECT_EQ(found, c.offered);
    }
}

// The first purchase of a building creates its slot at level 0 and raises the upgrade event, then
// the animation event. A repeat raises the level and the upgrade event alone.
TEST_F(CastleViewTest, BuyRaisesItsEventsInOrder) {
    std::vector<std::string> events;
    Dispatcher::OnUpgradeBuilding += Dispatcher::OneArgHandler(
        [&](const std::any& a) { events.push_back("upgrade " + std::any_cast<std::string>(a)); });
    Dispatcher::OnPlayAnimationBuilding += Dispatcher::OneArgHandler([&](const std::any& a) {
        // ASSERT_TRUE leaves only this lambda, which is enough to keep a malformed payload from
        // being indexed below.
        const ObjectArray* args = Dispatcher::AsArray(a);
        ASSERT_TRUE(args && args->size() == 2);
        events.push_back("animate " + std::any_cast<std::string>((*args)[0]) +
                         (std::any_cast<bool>((*args)[1]) ? " true" : " false"));
        EXPECT_EQ(saver.savedSlots.back().name, std::any_cast<std::string>((*args)[0]));  // the slot exists
    });
    int tutor = 0;
    CastleHooks::Get().tutorClickUpgrade = [&] { ++tutor; };
    MakeCastle();

    EXPECT_TRUE(castle->Buy("Mill"));
    EXPECT_EQ(Value("M"), 5);
    EXPECT_TRUE(castle->Buy("Mill"));
    EXPECT_EQ(saver.savedSlots.back().level, 1);
    EXPECT_TRUE(castle->Buy("Castle"));
    // Castle level 0 still caps the mill at level 0, so its saved level 1 adds nothing yet.
    EXPECT_EQ(Value("M"), 5);
    EXPECT_TRUE(castle->Buy("Castle"));
    EXPECT_EQ(Value("M"), 5 + 2);  // the mill's level 1 counts from castle level 1
    const std::vector<std::string> expected = {"upgrade Mill",   "animate Mill true",   "upgrade Mill",
                                               "upgrade Castle", "animate Castle true", "upgrade Castle"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(tutor, 2);

    Engine::LogCapture log;
    // A name outside the tables is refused with false, one log line and no new slot.
    EXPECT_FALSE(castle->Buy("Stables"));
    EXPECT_EQ(saver.savedSlots.size(), 2u);  // mill and castle
    EXPECT_EQ(log.CountContaining("\"Stables\" cannot be bought"), 1);
}

TEST_F(CastleViewTest, TryOpenOpensWhatIsOfferedUnbuilt) {
    MakeCastle();
    castle->TryOpen();
    ASSERT_EQ(saver.savedSlots.size(), 3u);  // castle, mill, house; not the field buildings
    for (const SavedSlot& s : saver.savedSlots) EXPECT_EQ(s.level, 0);
    castle->TryOpen();
    EXPECT_EQ(saver.savedSlots.size(), 3u);
}

TEST_F(CastleViewTest, TheSceneBuildingsShowTheSavedLevels) {
    Engine::GameObject* look = Engine::GameObject::Create("MillLook");
    Engine::GameObject* extra0 = Engine::GameObject::Create("Mill0");
    Engine::GameObject* extra1 = Engine::GameObject::Create("Mill1");
    Engine::GameObject* extra2 = Engine::GameObject::Create("Mill2");
    Slot("Mill", 1);
    Engine::GameObject* go = Engine::GameObject::Create("Castle");
    // An inactive object holds back the component's startup until the database and the building
    // entry are set.
    go->SetActive(false);
    castle = go->AddComponent<CastleView>();
    castle->dataBase = db.get();
    UpgradeCastle entry;
    entry.Name = "Mill";
    entry.Go = look;
    // The index is the building level: saved at 1, the mill turns on the extras of levels 0 and 1
    // and leaves level 2 off.
    entry.Levels = {{extra0}, {extra1}, {extra2}};
    castle->UpgradeCastles.push_back(std::move(entry));
    std::vector<std::string> built;
    // Subscribed before the object wakes, so that the events raised while the saved levels are
    // shown are caught, lowest level first.
    castle->OnBuild +=
        Engine::Delegate<Engine::GameObject*>([&](Engine::GameObject* o) { built.push_back(o->Name()); });
    go->SetActive(true);
    Frame();
    EXPECT_FALSE(look->activeSelf());  // the level-0 look only while at level 0
    EXPECT_TRUE(extra0->activeSelf());
    EXPECT_TRUE(extra1->activeSelf());
    EXPECT_FALSE(extra2->activeSelf());
    EXPECT_EQ(built, (std::vector<std::string>{"Mill0", "Mill1"}));
}

// ---- the coin cycle

class CastleCoinsTest : public CastleTestScene {
protected:
    CastleCoinsTest() {
        Tables("Castle,,,0,100,\"1,5\",,\nTax,,,0,100,\"1,5\",,\n",
               "Castle,IncomeSoftCurrency,3,0\nTax,TaxIncomeSoftCurrency,150,0\n");
    }
    // Runs whole frames of 0.1 seconds. The half added before the cast rounds to the nearest
    // count, so 9.8 gives 98 frames even if the float product falls just short.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) Frame(0.1f);
    }
};

TEST_F(CastleCoinsTest, TheCastlePaysEachCycleIntoTheWallet) {
    Slot("Castle", 0);
    MakeCastle();
    Seconds(9.8f);
    EXPECT_EQ(saver.soft, 0);
    EXPECT_NEAR(castle->coinGenerator, 0.98f, 0.02f);
    // Crosses the 10-second mark at 10.1, with slack for rounding in the summed frame times.
    Seconds(0.3f);
    EXPECT_EQ(saver.soft, 60);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("firstCoins"), 1);
    EXPECT_TRUE(castle->timer);  // paid at once: a new cycle runs
    Seconds(10);
    EXPECT_EQ(saver.soft, 120);
}

TEST_F(CastleCoinsTest, SkinAndTaxRaiseTheGainUpToTheStoresCap) {
    Slot("Castle", 0);
    Slot("Tax", 0);
    saver.savedSlots[0].selected = 2;
    MakeCastle();
    // Look index 2 triples the base 60 to 180. The tax value 150 becomes 1.5, which is added to 1
    // for the 2.5 used below.
    EXPECT_EQ(castle->GenerateCoins(), 180);
    EXPECT_FLOAT_EQ(TaxView::Mult, 1.5f);
    Seconds(10.1f);
    EXPECT_EQ(saver.soft, 300);  // R(2.5 x 180) = 450, held to the cap 300
}

TEST_F(CastleCoinsTest, TheCastleBoostHalvesTheCycleAndLiftsTheCap) {
    Slot("Castle", 0);
    Slot("Tax", 0);
    saver.savedSlots[0].selected = 2;
    MakeCastle();
    castle->ReduceDuration(true);
    EXPECT_FLOAT_EQ(castle->Duration(), 5.0f);
    Seconds(5.1f);
    // The full 450 arrives, where the plain cycle was held to 300.
    EXPECT_EQ(saver.soft, 450);
    // A stopped cycle restarts with the boost.
    castle->_canWork = false;
    // ReduceDuration is not called again, so a second 450 within five seconds shows that the boost
    // outlives the stop.
    Seconds(5.1f);
    EXPECT_EQ(saver.soft, 900);
}

TEST_F(CastleCoinsTest, NoBuildingsOrABossLevelEarnNothing) {
    MakeCastle();
    Seconds(11);
    EXPECT_EQ(castle->coinGenerator, 0);
    EXPECT_EQ(saver.soft, 0);

    // Switched off so that the first castle cannot pay while the boss level is checked.
    castle->gameObject().SetActive(false);
    Engine::GameObject::Create("LevelBuilder")->AddComponent<LevelBuilder>()->boss = true;
    Slot("Castle", 0);
    MakeCastle();
    Seconds(11);
    EXPECT_EQ(saver.soft, 0);
}

}  // namespace

namespace {

TEST_F(CastleCoinsTest, TheSecondDisplayMirrorsTheCycleAndCollects) {
    Slot("Castle", 0);
    MakeCastle();
    Engine::GameObject* go = Engine::GameObject::Create("CastleCoins");
    auto* view = go->AddComponent<CastleCoinsView>();
    view->_coinGenerator = go->AddComponent<Engine::Image>();
    view->_timer = Engine::GameObject::Create("Timer");
    view->_coin = Engine::GameObject::Create("Coin");
    view->_fireFillMult = Engine::GameObject::Create("Fire");
    view->_coinAccumulated = Engine::GameObject::Create("Amount")->AddComponent<Engine::TextLabel>();
    view->_coinHand = Engine::GameObject::Create("Hand");
    view->_spriteFillNormal = "normal";
    view->_spriteFillMult = "boosted";
    Seconds(5);
    EXPECT_NEAR(view->_coinGenerator->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(view->_timer->activeSelf());
    EXPECT_FALSE(view->_coin->activeSelf());
    EXPECT_EQ(view->_coinAccumulated->text(), "");
    castle->ReduceDuration(true);
    Seconds(1);
    EXPECT_EQ(view->_coinGenerator->sprite(), "boosted");
    EXPECT_TRUE(view->_fireFillMult->activeSelf());
    Seconds(0.2f);
    // Only 6.2 seconds have run, short of the plain 10, yet the payout has come: the boost acts on
    // the cycle already under way.
    EXPECT_EQ(saver.soft, 60);
    EXPECT_EQ(view->_coinAccumulated->text(), "60");

    int tutor = 0;
    CastleHooks::Get().tutorGetCoins = [&] { ++tutor; };
    // Coins put in by hand: GetCoin must add these 15 to the 60 already paid, run the tutorial
    // hook once and hide the hand.
    castle->accumulatedCoins = 15;
    view->GetCoin();
    EXPECT_EQ(saver.soft, 75);
    EXPECT_EQ(tutor, 1);
    EXPECT_FALSE(view->_coinHand->activeSelf());
}

}  // namespace
