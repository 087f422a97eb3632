/*
 * Checks which analytics events the castle sends for upgrades and coin gains, and with which
 * values. The fixture wires a reward display and a castle model to real tables and one coin
 * wallet; the test then reads back the parameters of the last event of a given name.
 */
#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "castle/ShowDamage.h"
#include "platform/storage/GameDataBase.h"
#include "services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace {

// The castle's analytics events, with the analytics facade running.
class CastleAnalyticsTest : public ServicesFixture {
protected:
    CastleAnalyticsTest() : db(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables") {
        MakeAnalytics();
        show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
        show->_coinsController = &coins;
        Engine::GameObject* go = Engine::GameObject::Create("Castle");
        // The object stays inactive until the tables are set, so the castle does not start up
        // without them.
        go->SetActive(false);
        castle = go->AddComponent<CastleView>();
        castle->dataBase = &db;
        go->SetActive(true);
        Frames(1);
    }
    static std::string Param(const char* event, const char* key) { return LastParams(event).value(key, ""); }

    Engine::GameDataBase db;
    CoinsController coins;
    ShowDamage* show = nullptr;
    CastleView* castle = nullptr;
};

TEST_F(CastleAnalyticsTest, UpgradesAndCoinsGainedAreReported) {
    castle->Buy("Castle");
    EXPECT_EQ(Param("building_upgrade", "building_name"), "Castle");
    EXPECT_EQ(Param("building_upgrade", "building_level"), "1");
    castle->Buy("Castle");
    EXPECT_EQ(Param("building_upgrade", "building_level"), "2");

    // The wallet starts at 10, so a reward of 25 gives the reported total of 35.
    saver.soft = 10;
    show->ShowReward({0, 0}, 25, "", true);
    EXPECT_EQ(Param("currencyget", "placement"), "Enemy");
    EXPECT_EQ(Param("currencyget", "value"), "25");
    EXPECT_EQ(Param("currencyget", "total"), "35");
    // The count is compared because the last event's parameters would look the same if nothing was
    // sent.
    const long before = Count("currencyget");
    show->ShowReward({0, 0}, 5, "", false);  // a tax worker's coins: "Mine" sends nothing
    EXPECT_EQ(Count("currencyget"), before);

    castle->accumulatedCoins = 40;
    castle->GetCoin();
    EXPECT_EQ(Param("currencyget", "placement"), "Castle");
    EXPECT_EQ(Param("currencyget", "value"), "40");
    // The 5 unreported coins are in the wallet all the same: 35 + 5 + 40 = 80.
    EXPECT_EQ(Param("currencyget", "total"), "80");
}

}  // namespace
