/*
 * Tests when the affordability check runs, which offers it counts and which bonus events it sends.
 * The fixture turns the dispatcher's chance events into readable strings, so a test can compare
 * both their order and their content. Two tests tick a button by hand; the last one lets a scene's
 * container do it.
 */
#include "castle/CastleButton.h"

#include "castle/BonusType.h"
#include "castle/CastleSceneObjects.h"
#include "castle/CastleTestScene.h"
#include "castle/CoinsController.h"
#include "platform/di/SceneContext.h"

#include <gtest/gtest.h>

namespace {

class CastleButtonTest : public CastleTestScene {
protected:
    CastleButtonTest() {
        // Castle 100/150/225..., barracks 120 to open, 80 then 120 to upgrade.
        Tables("Castle,,,0,100,\"1,5\",,\nBarracks,,,120,80,\"1,0\",,\nSchool,,,0,0,\"1,0\",,\n");
        Dispatcher::OnChanceUp += Dispatcher::OneArgHandler(
            [this](const std::any& a) { events.push_back("up " + Name(std::any_cast<BonusType>(a))); });
        Dispatcher::OnChanceDown += Dispatcher::OneArgHandler(
            [this](const std::any& a) { events.push_back("down " + Name(std::any_cast<BonusType>(a))); });
        // The results are static and outlive a button, so they start with wrong values that only a
        // real check can clear.
        CastleButton::HasMoney = true;
        CastleButton::canBuild = {"stale"};
    }
    static std::string Name(BonusType t) {
        return t == BonusType::CASTLE_BOOST ? "CASTLE_BOOST" : t == BonusType::EXTRA_INCOME ? "EXTRA_INCOME" : "?";
    }
    void Ticks(CastleButton& button, int n) {
        for (int i = 0; i < n; ++i) button.Tick();
    }
    std::vector<std::string> events;
};

TEST_F(CastleButtonTest, NothingAffordableRaisesTheCoinBonusesChance) {
    Slot("Castle", 0);
    // 100 coins are short of the 120 that opening the barracks costs, and of the castle's next
    // level.
    saver.soft = 100;
    MakeCastle();
    CoinsController coins;
    CastleButton button(&coins, castle);
    Ticks(button, 14);
    EXPECT_TRUE(events.empty());  // the first check is on the 15th tick
    Ticks(button, 1);
    EXPECT_FALSE(CastleButton::HasMoney);
    EXPECT_TRUE(CastleButton::canBuild.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"up CASTLE_BOOST", "up EXTRA_INCOME"}));
    // The counter began again after the check, so 14 more ticks send nothing.
    Ticks(button, 14);
    EXPECT_EQ(events.size(), 2u);
    // The new amount is seen only at the next check. A price equal to the wallet counts as
    // affordable: 120 coins for a price of 120.
    saver.soft = 120;
    Ticks(button, 1);
    EXPECT_TRUE(CastleButton::HasMoney);
    EXPECT_EQ(CastleButton::canBuild, std::vector<std::string>{"Barracks"});  // "School" is never counted
    EXPECT_EQ(events.back(), "down EXTRA_INCOME");
}

TEST_F(CastleButtonTest, BuildingsCountUpToTheCastlesLevelTheCastleAlways) {
    Slot("Castle", 1);
    Slot("Barracks", 1);
    // Enough coins for either building, so only the level rule can keep the barracks out.
    saver.soft = 1000;
    MakeCastle();
    CoinsController coins;
    CastleButton button(&coins, castle);
    Ticks(button, 15);
    // The barracks' level 2 waits for castle level 2; the castle's own level 2 counts.
    EXPECT_EQ(CastleButton::canBuild, std::vector<std::string>{"Castle"});
}

}  // namespace

namespace {

// No button is made here: the bindings create it, and each frame stands for one tick, so the
// events come on the 15th frame.
TEST_F(CastleButtonTest, TheLevelScenesContainerTicksIt) {
    saver.soft = 100;
    rt.RegisterScene("Lvl1", [this](Engine::Scene&) {
        Engine::GameObject::Create("SceneContext")
            ->AddComponent<Engine::SceneContext>()
            ->AddInstaller(InstallCastleBindings);
        AddCastleSceneObjects();
        // The castle model gets the test's tables while the scene is still being built, before the
        // first frame.
        Engine::GameObject::Find("CastleView")->GetComponent<CastleView>()->dataBase = db.get();
    });
    rt.LoadSceneNow("Lvl1");
    for (int i = 0; i < 14; ++i) Frame();
    EXPECT_TRUE(events.empty());
    Frame();
    // With no saved castle, its first level is on offer at no cost, while 100 coins do not open
    // the barracks.
    EXPECT_EQ(events, (std::vector<std::string>{"down CASTLE_BOOST", "down EXTRA_INCOME"}));  // the castle opens for 0
    EXPECT_EQ(CastleButton::canBuild, std::vector<std::string>{"Castle"});
}

}  // namespace
