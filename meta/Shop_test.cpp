/*
 * Drives the shop from outside and checks what it leaves behind. A purchase is sent as a
 * dispatcher event, the panel is opened with Show and windows are made by name; frames are then
 * stepped so the components can react. Results are read from the saver, the preference store, the
 * labels and the number of popups. The fixture makes the shop panel on first use, which lets a
 * test prepare a castle, a level or a stored advert count beforehand.
 */
#include "castle/CastleView.h"
#include "meta/CategoryShop.h"
#include "meta/HPShop.h"
#include "meta/HWChestReward.h"
#include "meta/HWFeedback.h"
#include "meta/HWItemInfoSmall.h"
#include "meta/ItemBonusShop.h"
#include "meta/ItemShop.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "meta/ShopBuilder.h"
#include "meta/StatusBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "services/AdsManager.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// The order differs from the catalogue's helper of the same name: multiplier, price, and only then
// the amount, which is the kind for a chest.
ItemShopData Good(const std::string& header, int multiplier, float price, int amount = 0, int level = 0) {
    ItemShopData d;
    d._header = header;
    d._multiplier = multiplier;
    d._price = price;
    d._amount = amount;
    d._level = level;
    return d;
}

// A level interface with the meta windows and the shop panel, on a save at
// level index 2 with 40 gems and 100 coins. The shop's list is set before
// the panel is built when a test gives one.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        Engine::Log::SetEcho(false);
        saver.hard = 40;
        saver.soft = 100;
        saver.level = 2;
        // The global save pointer is set before the host is made, so whatever wakes with the
        // interface already finds a save.
        Game::Data::saver = &saver;
        host = MakeMetaTestHost(rt);
        ui = &host->gameObject();
        // Keys left by another test, such as the advert count, would change the results here.
        Engine::PlayerPrefs::DeleteAll();
    }
    // The runtime shuts down first, while the saver and the tables its components use still exist.
    // The statics are then reset, because they would carry over into the next test.
    ~ShopTest() override {
        rt.Shutdown();
        Dispatcher::ClearAll();
        Game::Data::saver = nullptr;
        CastleView::bonusPotionDmg = CastleView::bonusPotionHp = 0;
    }

    // The first call builds the panel and steps a frame; later calls return the same one. A test
    // that only buys has to call this too, since Buy does no more than send an event and needs a
    // shop to hear it.
    HPShop* Shop() {
        if (!shop) {
            shop = ShopBuilder::BuildShop(*ui, *host);
            Frame();
        }
        return shop;
    }
    // A castle whose cycle gives `coins` every Duration() seconds.
    CastleView* Castle(int coins) {
        db = std::make_unique<Engine::GameDataBase>(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
        Engine::GameObject* go = Engine::GameObject::Create("Castle");
        // Inactive while the table pointer is set, so the castle wakes with its data in place.
        go->SetActive(false);
        auto* castle = go->AddComponent<CastleView>();
        castle->dataBase = db.get();
        go->SetActive(true);
        Frame();
        // Set after the waking frame, so it replaces whatever start-up put there.
        castle->_bonusCoins = coins;
        return castle;
    }
    // The payload is the good followed by its category, in that order. The extra frame lets the
    // windows and popups of the sale come up.
    void Buy(const ItemShopData& good, CategoryShopType category) {
        Dispatcher::Send(HEvent::ON_PURCHASE_SHOP, std::make_shared<ObjectArray>(ObjectArray{good, category}));
        Frame();
    }
    int Popups() { return static_cast<int>(rt.FindObjectsOfType<HWFeedback>().size()); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }

    Saver saver;
    Engine::Runtime rt;
    Engine::GameObject* ui = nullptr;
    UIHandler* host = nullptr;
    HPShop* shop = nullptr;
    std::unique_ptr<Engine::GameDataBase> db;
};

TEST_F(ShopTest, PricesRoundHalfToEvenAndEachCategoryGrantsItsGood) {
    CastleView* castle = Castle(120);
    Shop();
    int boosts = 0;
    // Counts a boost only when the payload really holds an ItemShopData, so a wrong argument type
    // shows up as a missing boost.
    Dispatcher::OnBuyBoost += Dispatcher::OneArgHandler([&](const std::any& a) {
        if (std::any_cast<ItemShopData>(&a)) ++boosts;
    });
    struct Case {
        const char* name;
        ItemShopData good;
        CategoryShopType category;
        bool boosted;
        int gems, coins, mana, boosts, popups;
    };
    // Two prices ending in a half tell the rounding apart: 12.5 goes down to 12 and 13.5 up to 14,
    // while plain half-up would take 13 for the first. Sixty seconds of income at 120 coins a
    // cycle give 720, six cycles; with the shortened cycle it is twice that, 1440. Mana is counted
    // per level, and level index 2 is the third level: 50 x 3 = 150.
    const Case cases[] = {
        {"rewind 12.5 pays 12", Good("Time Rewind", 60, 12.5f), CategoryShopType::TIME_REWIND, false, 12, 720, 0, 0, 1},
        {"rewind boosted, 13.5 pays 14", Good("Time Rewind", 60, 13.5f), CategoryShopType::TIME_REWIND, true, 14, 1440,
         0, 0, 1},
        {"mana 50 at level index 2", Good("Power Mana", 50, 10), CategoryShopType::MANA, false, 10, 0, 150, 0, 1},
        {"named booster", Good("Medical Kit", 3, 9), CategoryShopType::BOOSTERS, false, 9, 0, 0, 1, 1},
        {"unknown booster pays, no popup", Good("Mystery", 3, 5), CategoryShopType::BOOSTERS, false, 5, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.hard = 40;
        saver.soft = 100;
        saver.xp = 0;
        boosts = 0;
        // The castle is shared by all cases, so the flag is passed in each one, false included.
        castle->ReduceDuration(c.boosted);
        // Popups are compared as a difference, so one still open from before doesn't count for
        // this case.
        const int popupsBefore = Popups();
        Buy(c.good, c.category);
        EXPECT_EQ(saver.hard, 40 - c.gems);
        EXPECT_EQ(saver.soft, 100 + c.coins);
        EXPECT_EQ(saver.xp, c.mana);
        EXPECT_EQ(boosts, c.boosts);
        EXPECT_EQ(Popups() - popupsBefore, c.popups);
        // The unknown booster raises this flag through its boost although it shows no popup. The
        // flag is lowered by hand afterwards, so each case proves its own purchase raised it.
        EXPECT_EQ(host->IsShowPanelShop, c.popups > 0 || c.boosts > 0);
        host->IsShowPanelShop = false;
        // 400 frames of 1/60 s are about 6.7 seconds.
        Frame(400);  // popups go
    }
}

TEST_F(ShopTest, AGemShortfallGrantsNothingAndMovesTheListToItsTop) {
    // Opened on the mana block so that the list is scrolled down first; without the check that y
    // is above 0, the 0 expected at the end would prove nothing.
    Shop()->Show(std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::MANA}));
    Frame();
    ASSERT_GT(shop->_content->anchoredPosition().y, 0);
    // One gem short of the price of 12, the nearest failing amount.
    saver.hard = 11;
    Buy(Good("Power Mana", 50, 12), CategoryShopType::MANA);
    EXPECT_EQ(saver.hard, 11);
    EXPECT_EQ(saver.xp, 0);
    EXPECT_EQ(shop->_content->anchoredPosition().y, 0);
    EXPECT_TRUE(shop->_labelNoGems->gameObject().activeSelf());
    EXPECT_EQ(Popups(), 0);
}

TEST_F(ShopTest, AChestGoodAddsOneOfItsItemsAndOpensTheRewardOnItsKind) {
    Shop();
    // The price is 25 gems, so 40 - 25 = 15 remain.
    Buy(Good("Rare Chest", 1, 50 / 2, 3), CategoryShopType::CHEST);
    EXPECT_EQ(saver.hard, 15);
    ASSERT_EQ(saver.inventory.size(), 1u);
    EXPECT_NE(saver.inventory[0].find("|2"), std::string::npos);  // the rare table's grade
    HWChestReward* reward = rt.FindObjectOfType<HWChestReward>();
    ASSERT_NE(reward, nullptr);
    // Kinds count from 1 and the chest list from 0, so kind 3 is entry 2.
    EXPECT_EQ(reward->_chestArmatureComponent.Get(), reward->_chests[2].Get());
    // Kinds outside 1..4 are refused before any gem is taken.
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        Buy(Good("Broken", 1, 5, kind), CategoryShopType::CHEST);
        EXPECT_EQ(saver.hard, 15);
        EXPECT_EQ(saver.inventory.size(), 1u);
    }
}

TEST_F(ShopTest, TheListKeepsWhatTheLevelReachedAndScrollsToABlock) {
    // Good B asks for exactly level index 1 and is kept, which shows that the limit is inclusive.
    saver.level = 1;
    std::vector<CategoryShopData> list;
    list.push_back({CategoryShopType::CHEST,
                    "Chests",
                    "chest/common",
                    {Good("A", 1, 12.5f, 1, 0), Good("B", 1, 20, 2, 1), Good("C", 1, 30, 3, 2)},
                    0});
    list.push_back({CategoryShopType::MANA, "Mana", "", {Good("Power Mana", 50, 15)}, 3});
    list.push_back({CategoryShopType::TIME_REWIND, "Rewind", "", {Good("Time Rewind", 60, 10)}, 0});
    list.push_back({CategoryShopType::BONUS, "Bonus", "", {}, 99});
    // Under an inactive holder BuildShop can't wake the panel, so the list can still be replaced
    // before any block is made from it.
    Engine::GameObject* holder = Engine::GameObject::Create("Holder", &ui->transform());
    holder->SetActive(false);
    ShopBuilder::BuildShop(*holder, *host);
    shop = holder->GetComponentInChildren<HPShop>(true);
    shop->_category = list;
    holder->SetActive(true);
    shop->Show();  // a shop built under a closed parent builds its list when first shown
    Frame();
    ASSERT_NE(shop->Block(CategoryShopType::CHEST), nullptr);
    EXPECT_EQ(shop->Block(CategoryShopType::CHEST)->CardCount(), 2);  // C needs level index 2
    EXPECT_EQ(shop->Block(CategoryShopType::MANA), nullptr);          // the category needs 3
    EXPECT_NE(shop->Block(CategoryShopType::BONUS), nullptr);         // always there
    EXPECT_NE(rt.FindObjectOfType<ItemBonusShop>(true), nullptr);
    auto cards = shop->Block(CategoryShopType::CHEST)->gameObject().GetComponentsInChildren<ItemShop>(true);
    // The card shows the authored price with its fraction; rounding to whole gems belongs to the
    // purchase.
    EXPECT_EQ(cards[0]->_labelPrice->text(), "12.5<sprite=\"icon_bonuse_atlas\" index=4>");
    EXPECT_EQ(cards[0]->_labelMultiplier->text(), "x1");
    EXPECT_TRUE(cards[0]->_btnShowItemInfo->gameObject().activeSelf());

    shop->Show(std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::TIME_REWIND}));
    // Blocks hang down from the content's top with negative y, so the scroll offset that brings
    // one to the top is its y negated.
    const float rewindTop = -shop->_categorys[CategoryShopType::TIME_REWIND]->anchoredPosition().y;
    EXPECT_GT(rewindTop, 0);
    EXPECT_EQ(shop->_content->anchoredPosition().y, rewindTop);
    EXPECT_EQ(shop->ValueScrollRectPosition(CategoryShopType::MANA), 0);  // no block: the top
    EXPECT_TRUE(shop->IsOpen());
    shop->OnClose();
    EXPECT_FALSE(shop->IsOpen());
}

TEST_F(ShopTest, TheStatusBarClampsItsLabelAndNeverDrawsNaN) {
    Engine::GameObject* go = Engine::GameObject::Create("Holder", &ui->transform());
    StatusBar* bar = StatusBar::Build(*go, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
    bool lastFull = false;
    bar->onChange += Engine::Delegate<bool>([&](bool full) { lastFull = full; });
    struct Case {
        int max, value;
        const char* label;
        float fill;
        bool full;
    };
    // 14 of 10 is held at 10. A bar of 0 of 0 counts as full, where a plain division would give
    // NaN.
    for (const Case& c : {Case{10, 3, "3/10", 0.3f, false}, Case{10, 14, "10/10", 1, true}, Case{5, 7, "5/5", 1, true},
                          Case{0, 0, "0/0", 1, true}}) {
        SCOPED_TRACE(c.label);
        bar->Init(c.max, c.value);
        EXPECT_EQ(bar->_labelAmount->text(), c.label);
        EXPECT_FALSE(std::isnan(bar->_fill->fillAmount()));
        EXPECT_NEAR(bar->_fill->fillAmount(), c.fill, 1e-6);
        EXPECT_EQ(lastFull, c.full);
    }
    // Adding to a full bar leaves it at its maximum.
    bar->Init(10, 10);
    bar->AddValue();
    EXPECT_EQ(bar->Value(), 10);
}

TEST_F(ShopTest, TheAdvertCellFillsWithAdvertsAndPaysThreeGemsOnceFull) {
    // 14 adverts are more than the 10 needed, so the test also shows that a surplus isn't carried
    // over: after collecting, the stored count is 0, not 4.
    Engine::PlayerPrefs::SetInt(ItemBonusShop::kAdsPlayedKey, 14);
    Shop()->Show();
    Frame();
    ItemBonusShop* cell = rt.FindObjectOfType<ItemBonusShop>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_bar->_labelAmount->text(), "10/10");
    EXPECT_TRUE(cell->_armature->activeSelf());
    EXPECT_TRUE(cell->_btnGet->interactable());
    cell->Get();
    EXPECT_EQ(saver.hard, 43);
    EXPECT_EQ(cell->_bar->_labelAmount->text(), "0/10");
    // The default of -1 tells a written 0 from a key that is absent.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ItemBonusShop::kAdsPlayedKey, -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ItemBonusShop::kBonusChestCountKey, -1), 2);
    EXPECT_FALSE(cell->_btnGet->interactable());
    cell->Get();  // not full: nothing
    EXPECT_EQ(saver.hard, 43);
    // The cell listens to this event while it is open, so its bar moves on without the panel being
    // shown again.
    AdsManager::e_onAdShown.Invoke(AdInfo{});
    EXPECT_EQ(cell->_bar->_labelAmount->text(), "1/10");
}

TEST_F(ShopTest, TheBoosterCardDescribesKnownBoostersAndBuysThroughTheShop) {
    Shop();
    Engine::GameObject* go = host->CreateWindowNamed(
        "HWItemInfoSmall", std::make_shared<ObjectArray>(ObjectArray{Good("Potion of Swift Attack", 3, 12)}));
    ASSERT_NE(go, nullptr);
    const Engine::Ref<HWItemInfoSmall> card(go->GetComponent<HWItemInfoSmall>());  // it closes itself after buying
    EXPECT_EQ(card->_label->text(), "Booster x3");
    EXPECT_EQ(card->_icon->sprite(), card->_iconAttack);
    EXPECT_NE(card->_description->text().find("+10% attack"), std::string::npos);
    card->Buy();
    EXPECT_EQ(saver.hard, 28);
    // A second of frames gives the card time to close. The Ref then reports itself invalid, where
    // a raw pointer would dangle.
    Frame(60);
    EXPECT_FALSE(card.IsValid());

    // A header that names no known booster still opens the card, but leaves its picture and
    // description empty.
    go = host->CreateWindowNamed("HWItemInfoSmall", std::make_shared<ObjectArray>(ObjectArray{Good("Mystery", 1, 1)}));
    auto* unknown = go->GetComponent<HWItemInfoSmall>();
    EXPECT_EQ(unknown->_icon->sprite(), "");
    EXPECT_EQ(unknown->_description->text(), "");
}

}  // namespace

namespace {

// Pictures of the shop as a player sees it, for review (WICKER_META_PNG_DIR).
TEST_F(ShopTest, ShopPagesForReview) {
    Castle(120);
    Engine::PlayerPrefs::SetInt(ItemBonusShop::kAdsPlayedKey, 4);
    Shop()->Show();
    // Half a second passes before each picture, so the page isn't caught in its first frame.
    Frame(30);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "shop_top.png"));
    shop->Show(std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::TIME_REWIND}));
    Frame(30);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "shop_rewind.png"));
    shop->Show(std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::BONUS}));
    Frame(30);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "shop_bonus.png"));
    // Entry 0 is the chest category and its entry 2 the rare chest, whose amount is the 3 passed
    // last. The goods are picked by position, so reordering the catalogue changes what these
    // pictures show.
    host->CreateWindowNamed("HWShopChest",
                            std::make_shared<ObjectArray>(
                                ObjectArray{ShopCatalogue::Authored()[0].ItemsData()[2], CategoryShopType::CHEST, 3}));
    Frame(30);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "shop_chest.png"));
    host->CreateWindowNamed("HWItemInfoSmall",
                            std::make_shared<ObjectArray>(ObjectArray{ShopCatalogue::Authored()[1].ItemsData()[0]}));
    Frame(30);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "shop_booster.png"));
}

}  // namespace
