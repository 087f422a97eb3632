/*
 * Runs ShowDamage in a test scene and judges it by three traces: the saver's balances and
 * inventory, the arguments each popup received, and the copies spawned under the component. The
 * fixture registers small templates by name, sets both wallets by hand and lists the popup with
 * the window host. Single tests then change that setup, for example by removing the popup or
 * choosing an icon template, to reach the other branches.
 */
#include "castle/ShowDamage.h"

#include "castle/CastleTemplates.h"
#include "castle/CastleTestScene.h"
#include "castle/CoinsController.h"
#include "castle/DamageText.h"
#include "castle/GemsController.h"
#include "items/Item.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"

#include <gtest/gtest.h>

namespace {

// The reward popup as the scene's window host opens it: it keeps its arguments.
class HWFeedback : public Widget {
public:
    // Static, because each popup is a new object and the tests need the arguments of all of them.
    // It outlives a test, so the fixture's constructor clears it.
    static inline std::vector<ObjectArray> opened;
    void Init(const ObjectArrayPtr& param) override { opened.push_back(param ? *param : ObjectArray{}); }
};

class ShowDamageTest : public CastleTestScene {
protected:
    ShowDamageTest() {
        HWFeedback::opened.clear();
        rt.RegisterTemplate("HWFeedback", [](Engine::GameObject& root) { root.AddComponent<HWFeedback>(); });
        rt.RegisterTemplate("DamageNumber", [](Engine::GameObject& root) {
            // Links the number's text to a label on the same object, which lets a test read back
            // what was shown.
            root.AddComponent<DamageText>()->_text = root.AddComponent<Engine::TextLabel>();
        });
        rt.RegisterTemplate("CoinsFly", [](Engine::GameObject& root) {
            Engine::GameObject::Create("Label", &root.transform())->AddComponent<Engine::TextLabel>();
        });
        ui = Engine::GameObject::Create("UI")->AddComponent<UIHandler>();
        // The host opens windows by the names in this list; emptying it later is how a test takes
        // the popup away.
        ui->_windowsPrefabs = {"HWFeedback"};
        show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
        // Set directly, so payments go through the fixture's own controllers and not the temporary
        // ones.
        show->_coinsController = &coins;
        show->_gemsController = &gems;
        show->_textPrefab = "DamageNumber";
        show->_coinsFlyPrefab = "CoinsFly";
        // An earning quest with a goal of 100, so a test can see that paid coins also count as
        // earned.
        saver.questSaverData.emplace_back(QuestType::Earn, 100);
        Frame();
    }
    // The popup's arguments as texts: kinds by number, strings, bools.
    static std::vector<std::string> Texts(const ObjectArray& args) {
        std::vector<std::string> out;
        for (const std::any& a : args) {
            // The pointer form of any_cast yields null on a type mismatch instead of throwing.
            // Types must match exactly, and an argument that is none of the three is left out of
            // the result.
            if (auto* t = std::any_cast<FeedbackType>(&a)) out.push_back("#" + std::to_string(static_cast<int>(*t)));
            if (auto* s = std::any_cast<std::string>(&a)) out.push_back(*s);
            if (auto* b = std::any_cast<bool>(&a)) out.push_back(*b ? "true" : "false");
        }
        return out;
    }
    int Flyers() {
        int n = 0;
        // Looks only at direct children of the scene's roots, which is where copies parented to
        // the ShowDamage object sit.
        for (Engine::GameObject* root : rt.ActiveScene().GetRootGameObjects())
            for (auto& child : root->transform().Children())
                if (child->Name() == "CoinsFly(Clone)") ++n;
        return n;
    }

    CoinsController coins;
    GemsController gems;
    UIHandler* ui = nullptr;
    ShowDamage* show = nullptr;
};

const std::string kCoins25 = "<sprite=\"icons_currency\" index=4> 25 Coins";

TEST_F(ShowDamageTest, AKilledMonstersCoinsArePaidFlownAndAnnounced) {
    show->ShowReward({1, 2}, 25, "", true);
    EXPECT_EQ(saver.soft, 25);
    EXPECT_EQ(saver.questSaverData[0].Value(), 25);
    ASSERT_EQ(HWFeedback::opened.size(), 1u);
    // Kind 8 is CURRENCY_SOFT_MEDIUM. ShowReward adds no trailing flag, unlike GetBonus with one
    // entry.
    EXPECT_EQ(Texts(HWFeedback::opened[0]), (std::vector<std::string>{"#8", kCoins25}));
    ASSERT_EQ(Flyers(), 1);
    Engine::GameObject* fly = show->transform().Children()[0].get();
    // The counter starts half a unit above the given point: 2 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(fly->transform().position().y, 2.5f);
    EXPECT_EQ(fly->GetComponentInChildren<Engine::TextLabel>()->text(), "25");
    // 80 frames of 1/60 s pass the counter's lifetime of 1.2 s, so it must be gone afterwards.
    for (int i = 0; i < 80; ++i) Frame(1.0f / 60);  // 1.33 s
    EXPECT_EQ(Flyers(), 0);

    // A tax worker's payment: paid and flown, no popup; nothing for 0.
    show->ShowReward({0, 0}, 10, "", false);
    show->ShowReward({0, 0}, 0, "", false);
    // 25 + 10 = 35. The call with 0 returns before spawning, so the one counter left belongs to
    // the 10 coins.
    EXPECT_EQ(saver.soft, 35);
    EXPECT_EQ(HWFeedback::opened.size(), 1u);
    EXPECT_EQ(Flyers(), 1);
}

TEST_F(ShowDamageTest, AnItemRewardTakesThePlaceOfTheCoins) {
    int inter = 0;
    // Counts the hook's calls and checks that it is handed the popup itself.
    CastleHooks::Get().feedbackTriggerInterOnHide = [&](Engine::GameObject& popup) {
        EXPECT_NE(popup.GetComponent<HWFeedback>(), nullptr);
        ++inter;
    };
    show->ShowReward({0, 0}, 25, "Sword2|1", true);
    // The 25 coins passed along with the item are not paid.
    EXPECT_EQ(saver.soft, 0);
    EXPECT_EQ(saver.inventory, std::vector<std::string>{"Sword2|1"});
    ASSERT_EQ(HWFeedback::opened.size(), 1u);
    EXPECT_EQ(Texts(HWFeedback::opened[0]), (std::vector<std::string>{"#15", "Sword2|1"}));
    EXPECT_EQ(inter, 1);
    EXPECT_EQ(Flyers(), 0);
}

TEST_F(ShowDamageTest, RewardEntriesArePaidAndShownInOnePopup) {
    OfferItem coinsEntry(RouletteRewardType::soft, "", 1500);
    show->GetBonus(coinsEntry, nullptr);
    EXPECT_EQ(saver.soft, 1500);
    // The entry is rewritten in the short form, and the popup receives the same text.
    EXPECT_EQ(coinsEntry.rewardValue, "<sprite=\"icons_currency\" index=4> 1.5K Coins");
    EXPECT_EQ(Texts(HWFeedback::opened.back()), (std::vector<std::string>{"#8", coinsEntry.rewardValue, "true"}));

    OfferItem gemsEntry(RouletteRewardType::hard, "10", 10);
    OfferItem item(RouletteRewardType::item, "Armor2|3", 1);
    show->GetBonus(gemsEntry, &item);
    EXPECT_EQ(saver.hard, 10);
    EXPECT_EQ(saver.inventory, std::vector<std::string>{"Armor2|3"});
    // Both pairs arrive in one popup in the order of the entries, with no flag after them. Kind 0
    // is CURRENCY_HARD_FEW and 15 is ITEM.
    EXPECT_EQ(Texts(HWFeedback::opened.back()),
              (std::vector<std::string>{"#0", "<sprite=\"icons_currency\" index=6> 10 Gems", "#15", "Armor2|3"}));

    OfferItem chest(RouletteRewardType::chest, "Chest", 1);
    show->GetBonus(chest, nullptr);
    // A chest takes the default branch of Pay: a popup still opens, holding only the flag, and the
    // balance stays at 1500.
    EXPECT_EQ(Texts(HWFeedback::opened.back()), std::vector<std::string>{"true"});
    EXPECT_EQ(saver.soft, 1500);
}

TEST_F(ShowDamageTest, WithoutThePopupRewardsArePaidAndTheLackLoggedOnce) {
    ui->_windowsPrefabs.clear();
    Engine::LogCapture log;
    show->ShowReward({0, 0}, 25, "", true);
    show->ShowReward({0, 0}, 5, "", true);
    // Both rewards arrive, 25 + 5 = 30, while the second failed popup adds no log line.
    EXPECT_EQ(saver.soft, 30);
    EXPECT_EQ(log.CountContaining("no \"HWFeedback\" window"), 1);
}

TEST_F(ShowDamageTest, DamageNumbersUseTheShortFormat) {
    show->Show({3, 4, 0}, 12345);
    ASSERT_EQ(show->transform().Children().size(), 1u);
    auto* text = show->transform().Children()[0]->GetComponent<DamageText>();
    EXPECT_EQ(text->_text->text(), "12.34A");
    // A negative amount goes straight through and may take the balance below zero.
    show->AddSoft(-5);
    show->AddHard(3);
    EXPECT_EQ(saver.soft, -5);
    EXPECT_EQ(saver.hard, 3);
}

}  // namespace

namespace {

TEST_F(ShowDamageTest, ItemStringsFindTheirAssetAndPicture) {
    const Stowline::Item* sword = show->GetItem("Sword2|3");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->itemName, "Sword2");
    EXPECT_EQ(show->GetItem("NoSuchItem|1"), nullptr);

    // Has no FlyObjectPet, so FlyObject takes the branch with the timed removal. The renderer sits
    // on the root, which the search among children includes.
    rt.RegisterTemplate("FlyItem", [](Engine::GameObject& root) { root.AddComponent<Engine::SpriteRenderer>(); });
    show->_flySprite = "FlyItem";
    show->FlyObject({1, 1, 0}, "Sword2|3");
    ASSERT_EQ(show->transform().Children().size(), 1u);
    EXPECT_EQ(show->transform().Children()[0]->GetComponent<Engine::SpriteRenderer>()->sprite, sword->sprite);
}

// The authored icon flies from the pick-up to the hero button and is gone on arrival.
TEST_F(ShowDamageTest, AnItemIconFliesToTheHeroButtonAndRemovesItself) {
    RegisterCastleTemplates(rt);
    show->_flySprite = "FlyItem";
    Engine::GameObject* button = Engine::GameObject::Create("TutorHero");
    // A plain object without a RectTransform, so its own position is the end of the flight and no
    // camera is needed.
    button->transform().SetPosition({4, -3, 0});
    show->_heroButton = button;
    show->FlyObject({1, 1, 0}, "Sword2|3");
    ASSERT_EQ(show->transform().Children().size(), 1u);
    // A Ref turns invalid when the icon is destroyed; a raw pointer could not be checked after
    // arrival.
    Engine::Ref<Engine::GameObject> icon(show->transform().Children()[0].get());
    EXPECT_EQ(icon->transform().position(), Engine::Vector3(1, 1, 0));
    // 25 steps of 0.02 s make 0.5 s, partway through the flight: x has risen from 1 towards 4 and
    // y has fallen from 1 towards -3. The 30 steps further down bring the total to 1.1 s, past
    // arrival.
    for (int frame = 0; frame < 25; ++frame) rt.Step(0.02f);
    ASSERT_TRUE(icon.IsValid());
    const Engine::Vector3 half = icon->transform().position();
    EXPECT_GT(half.x, 1.f);
    EXPECT_LT(half.y, 1.f);
    for (int frame = 0; frame < 30; ++frame) rt.Step(0.02f);
    EXPECT_FALSE(icon.IsValid());
}

}  // namespace
