/*
 * Drives the boost panel and the game-speed ticket through stepped frames and checks what they
 * leave behind. Stock comes from PlayerPrefs or a test list, purchases arrive as dispatcher
 * events, and effects show up in hero health, the static castle bonuses and the static
 * double-speed flag. Because those statics and the preferences outlive a scene, the fixture resets
 * them around each test.
 */
#include "castle/CastleView.h"
#include "heroes/HeroTestScene.h"
#include "meta/HPBoosts.h"
#include "meta/ShopData.h"
#include "meta/TicketBonusGameSpeed.h"
#include "meta/TicketBoost.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The hero factory's scene with a level interface, its boost panel and a
// game-speed ticket, on a save at level index 2.
class BoostsTest : public HeroTestScene {
protected:
    BoostsTest() {
        saver.level = 2;
        // Stored boost counts would otherwise carry over from an earlier test and change the
        // starting stock.
        Engine::PlayerPrefs::DeleteAll();
        ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
    }
    // The potion bonuses and double speed are static, so a test that ends in the middle of an
    // effect would hand it to the next one.
    ~BoostsTest() override {
        Dispatcher::ClearAll();
        CastleView::bonusPotionDmg = CastleView::bonusPotionHp = 0;
        BattleUnit::ClearDoubleSpeed();
    }

    // Steps one frame before returning, so callers read the tickets after their first update.
    // Anything the panel should load has to be stored before this call.
    HPBoosts* Panel() {
        HPBoosts* panel = HPBoosts::Build(*ui, *host);
        Frame();
        return panel;
    }
    // Gives the first ticket of the kind, or null; the tests use the result without checking it.
    TicketBoost* Ticket(HPBoosts* panel, BoostType type) {
        for (auto& t : panel->_tickets)
            if (t->Type() == type) return t.Get();
        return nullptr;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    // Game time in quarter-second frames (a frame counts at most a third of a second).
    void Seconds(float s) {
        // Steps of 0.25 stay under the frame cap, so no time is lost: Seconds(121) makes 484
        // steps. A length that is no multiple of 0.25 is rounded up to the next step.
        for (float t = 0; t < s; t += 0.25f) rt.Step(0.25f);
    }
    // The header picks the boost and the multiplier is the number of pieces added.
    void BuyBoost(const char* header, int count) {
        ItemShopData good;
        good._header = header;
        good._multiplier = count;
        Dispatcher::Send(HEvent::ON_BUY_BOOST, std::any(good));
    }

    Engine::GameObject* ui = nullptr;
    UIHandler* host = nullptr;
};

// A fifth of 97 is 19.4, which heals 19, and a fifth of 110 heals 22. Both heroes start at 10, far
// enough below their maximum that the heal is not cut short.
TEST_F(BoostsTest, TheMedicalKitHealsAFifthOfEachHeroAndOneTapSpendsOneKit) {
    Add("a");
    Add("b");
    factory->Spawn(std::string("a"));
    factory->Spawn(std::string("b"));
    Unit(0)->SetHp(97);
    Unit(0)->SetCurrentHp(10);
    Unit(1)->SetHp(110);
    Unit(1)->SetCurrentHp(10);
    Engine::PlayerPrefs::SetInt("BoostMedical", 2);
    TicketBoost* kit = Ticket(Panel(), BoostType::MEDICAL);
    ASSERT_EQ(kit->_count, 2);
    EXPECT_EQ(kit->_labelCount->text(), "x2");
    kit->Use();
    kit->Use();  // pending: ignored
    Frame(60);   // the click plays first
    kit->Use();  // cooling down: ignored
    Frame();
    EXPECT_EQ(Unit(0)->CurrentHp(), 10 + 19);  // 19.4
    EXPECT_EQ(Unit(1)->CurrentHp(), 10 + 22);
    EXPECT_EQ(kit->_count, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("BoostMedical", -1), 1);
    EXPECT_TRUE(kit->IsCoolingDown());
    EXPECT_FALSE(kit->_button->interactable());
    // The 121 seconds outlast the cooldown. The button comes back because one kit is still left.
    Seconds(121);
    EXPECT_FALSE(kit->IsCoolingDown());
    EXPECT_TRUE(kit->_button->interactable());
}

// Both potions run through the same steps, each with its own static bonus and stored key.
TEST_F(BoostsTest, APotionHoldsItsCastleBonusForItsCooldownAndABuyDuringItWaits) {
    HPBoosts* panel = Panel();
    for (BoostType type : {BoostType::ATTACK_POTION, BoostType::HP_POTION}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A reference, so the later checks read the live static value and not a copy taken before
        // the potion was used.
        int& bonus = type == BoostType::ATTACK_POTION ? CastleView::bonusPotionDmg : CastleView::bonusPotionHp;
        TicketBoost* potion = Ticket(panel, type);
        EXPECT_TRUE(potion->_styleOff);  // nothing stored: the empty look with its plus
        EXPECT_TRUE(potion->_add->gameObject().activeSelf());
        BuyBoost(type == BoostType::ATTACK_POTION ? "Potion of Swift Attack" : "Health Potion", 1);
        EXPECT_FALSE(potion->_styleOff);
        potion->Use();
        Frame(60);
        EXPECT_EQ(bonus, 10);
        EXPECT_EQ(potion->_labelCount->text(), "");
        // The only potion is already spent, so the stock goes 1 - 1 + 3 = 3. The unknown header
        // "Mystery" must add nothing to it.
        BuyBoost(type == BoostType::ATTACK_POTION ? "Potion of Swift Attack" : "Health Potion", 3);
        BuyBoost("Mystery", 5);
        EXPECT_EQ(potion->_labelCount->text(), "x3");
        EXPECT_FALSE(potion->_button->interactable());
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(TicketBoost::KeyOf(type), -1), 3);
        // The 60 frames after Use already took one second. The bonus must therefore still hold at
        // about 119 seconds and be gone at about 122.
        Seconds(118);
        EXPECT_EQ(bonus, 10);
        Seconds(3);
        EXPECT_EQ(bonus, 0);
        EXPECT_TRUE(potion->_button->interactable());
    }
}

// The ticket's level counts from 1 and the saved level from 0: a ticket of level 3 is hidden at
// saved levels 0 and 1 and appears at 2.
TEST_F(BoostsTest, TicketsShowFromTheirLevelAndATestListIsNotStored) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        saver.level = level;
        HPBoosts* panel = Panel();
        Frame(60);
        TicketBoost* hp = Ticket(panel, BoostType::HP_POTION);
        ASSERT_EQ(hp->Level(), 3);
        EXPECT_EQ(hp->gameObject().activeSelf(), level >= 2);
        // The old panel is removed and a frame stepped before the next round builds another on the
        // same interface.
        Engine::Object::Destroy(&panel->gameObject());
        Frame();
    }
    Engine::GameObject* go = Engine::GameObject::Create("Mocked", &ui->transform());
    // Kept inactive while the ticket and the test list are put in place, so the panel starts up
    // with both already set.
    go->SetActive(false);
    auto* panel = go->AddComponent<HPBoosts>();
    Engine::GameObject* ticketObject = Engine::GameObject::Create("Ticket", &go->transform());
    auto* ticket = ticketObject->AddComponent<TicketBoost>();
    panel->_tickets.emplace_back(ticket);
    panel->_mock = std::vector<TicketBoost::Boost>{{BoostType::MEDICAL, 1}, {BoostType::MEDICAL, 4}};
    go->SetActive(true);
    Frame();
    EXPECT_EQ(ticket->_count, 4);  // the last entry of its kind
    // The count becomes 4 + 2 = 6 without a stored key; the use that follows writes 5.
    BuyBoost("Medical Kit", 2);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("BoostMedical"));
    ticket->Use();
    Frame();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("BoostMedical", -1), 5);
}

TEST_F(BoostsTest, TheSpeedTicketRunsItsWholeTimeAndOverlapsTheMoveFasterBonus) {
    Engine::GameObject* place = Engine::GameObject::Create("TicketBonusGameSpeed", &ui->transform());
    // Inactive until the active time is set, so the ticket starts with 90 seconds.
    place->SetActive(false);
    TicketBonusGameSpeed* ticket = TicketBonusGameSpeed::Build(*place);
    ticket->_activeTime = 90;
    place->SetActive(true);
    Frame();
    EXPECT_EQ(ticket->_effectTime, 1);  // 1.5 minutes shows as 1
    EXPECT_EQ(ticket->_xN->text(), "x2");
    Dispatcher::Send(HEvent::ON_ACTIVATED_BONUS_GAME_SPEED);
    EXPECT_TRUE(BattleUnit::IsDoubleSpeed);
    ticket->OnClick();  // running: no window
    // The one child is the ticket's own object; an opened window would have added another.
    EXPECT_EQ(host->transform().childCount(), 1);
    // With 88 of 90 seconds gone, the timer shows zero minutes and a single-digit number of
    // seconds.
    Seconds(88);
    EXPECT_TRUE(BattleUnit::IsDoubleSpeed);
    EXPECT_NE(ticket->_lblTimer->text().find("0m:0"), std::string::npos);
    // The second source is switched on before the ticket ends at 90 seconds. Double speed then
    // lasts until both sources are off.
    BattleUnit::SetDoubleSpeed(BattleUnit::DoubleSpeedSource::MoveFaster, true);
    Seconds(4);
    EXPECT_EQ(ticket->_state, TicketBonusGameSpeed::BonusState::NORMAL);
    EXPECT_TRUE(BattleUnit::IsDoubleSpeed);  // the bonus still runs
    BattleUnit::SetDoubleSpeed(BattleUnit::DoubleSpeedSource::MoveFaster, false);
    EXPECT_FALSE(BattleUnit::IsDoubleSpeed);
}

}  // namespace
