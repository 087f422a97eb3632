/*
 * Checks the number texts shown to the player and the wallets that change the save. The text tests
 * need no set-up, while the wallet tests run on a fresh save that the fixture publishes through
 * Game::Data::saver. They cover the balance rules common to the three wallets, and then the coins'
 * extra effects on quests and the HUD.
 */
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "castle/PickController.h"
#include "castle/StringFormatter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/GameData.h"
#include "shell/PriceUtils.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PriceUtilsTest, MoneyTexts) {
    // Exact thousands drop the decimal and other values keep one, so 1049 reads "1.0K". The suffix
    // is picked before rounding, which is why 999999 reads "1000.0K" and not "1M". Negative values
    // are left unshortened.
    const std::pair<int, const char*> cases[] = {
        {999, "999"},    {1000, "1K"},      {1049, "1.0K"}, {1500, "1.5K"},   {12345, "12.3K"}, {999999, "1000.0K"},
        {1000000, "1M"}, {2500000, "2.5M"}, {-5, "-5"},     {-5000, "-5000"}, {0, "0"},         {INT_MAX, "2147.5M"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PriceUtils::ConvrsionMoneyText(value), text) << value;
    EXPECT_EQ(PriceUtils::ToText(1234567), "1.234.567");
    // 1234 / 50 = 24.68 rounds to 25, and 25 * 50 = 1250.
    EXPECT_EQ(PriceUtils::ToNearestMultiple(1234, 50), 1250);
    EXPECT_EQ(PriceUtils::ToNearestMultiple(75, 50), 100);  // 1.5 goes to 2
    EXPECT_EQ(PriceUtils::ToNearestMultiple(5, 0), 0);
}

TEST(StringFormatterTest, DamageTexts) {
    // The pair 9999 and 10000 sits on either side of the first limit. 1000000 still reads "1000A",
    // as "B" starts at ten million.
    const std::pair<float, const char*> cases[] = {
        {850, "850"},   {12345, "12.34A"}, {1000000, "1000A"}, {25000000, "25B"},
        {9999, "9999"}, {10000, "10A"},    {0.5f, "0.5"},      {12345678901.0f, "12.34C"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(StringFormatter::Format(value), text) << value;
    EXPECT_EQ(StringFormatter::SafeSubstring("12.3456"), "12.34");
    EXPECT_EQ(StringFormatter::SafeSubstring("1.5"), "1.5");
    EXPECT_EQ(StringFormatter::SafeSubstring(""), "");
}

class WalletTest : public ::testing::Test {
protected:
    WalletTest() { Game::Data::saver = &saver; }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // save still exists and never dangles into the next test.
    ~WalletTest() override { Game::Data::saver = nullptr; }
    Engine::Runtime rt;
    Saver saver;
};

TEST_F(WalletTest, EachWalletKeepsItsSaveField) {
    CoinsController coins;
    GemsController gems;
    PickController picks;
    struct Case {
        IResourceController* wallet;
        int* field;
    } cases[] = {{&coins, &saver.soft}, {&gems, &saver.hard}, {&picks, &saver.picks}};
    for (const Case& c : cases) {
        c.wallet->Set(4);
        EXPECT_EQ(*c.field, 4);
        // A refused payment must leave the balance as it was.
        EXPECT_FALSE(c.wallet->Spend(5));
        EXPECT_EQ(*c.field, 4);
        EXPECT_TRUE(c.wallet->Has(4));
        EXPECT_TRUE(c.wallet->Spend(4));
        EXPECT_EQ(c.wallet->Value(), 0);
        c.wallet->Add(-100);  // no bound
        EXPECT_EQ(*c.field, -100);
        c.wallet->Set(INT_MAX);
        c.wallet->Add(1);  // held to the int range
        EXPECT_EQ(*c.field, INT_MAX);
    }
    // The coins were left at INT_MAX before the other wallets ran, so this also shows that those
    // did not touch this field.
    EXPECT_EQ(saver.soft, INT_MAX);
    EXPECT_EQ(saver.hard, INT_MAX);
}

TEST_F(WalletTest, CoinsCountSignedTowardsTheEarnQuestsAndShowOnTheHud) {
    saver.questSaverData.emplace_back(QuestType::Earn, 500);
    saver.questSaverData.emplace_back(QuestType::Goblins, 5);
    saver.questSaverData.emplace_back(QuestType::Earn, 1000);
    saver.questSaverData[2].get = true;
    Engine::GameObject* hud = Engine::GameObject::Create("Coins");
    auto* label = hud->AddComponent<Engine::TextLabel>();
    auto* view = hud->AddComponent<CoinsView>();
    rt.Step(0.016f);
    CoinsController coins(view);
    coins.Add(1500);
    EXPECT_EQ(label->text(), "1.5K");
    EXPECT_EQ(view->Points, 1500);
    coins.Add(-100);
    EXPECT_EQ(saver.soft, 1400);
    // 1500 - 100 = 1400: a negative Add lowers the progress too, and the progress is not held to
    // the quest's 500.
    EXPECT_EQ(saver.questSaverData[0].Value(), 1400);
    EXPECT_EQ(saver.questSaverData[1].Value(), 0);
    EXPECT_EQ(saver.questSaverData[2].Value(), 1400);  // claimed quests count too
    coins.Spend(400);                                  // paying is not earning
    EXPECT_EQ(saver.questSaverData[0].Value(), 1400);
    // 1400 - 400 leaves 1000 coins, while the quest above stays at 1400.
    EXPECT_EQ(label->text(), "1K");
}

}  // namespace
