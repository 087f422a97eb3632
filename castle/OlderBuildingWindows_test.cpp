/*
 * Checks two building windows, one that offers the next level of a building and one that rebuilds
 * a ruin, by wiring their widgets in code and comparing label texts, sprite names and saver
 * values. The fixture helpers build the widget trees, and the readers Shown and Line turn the
 * result into plain strings. Tests that need slots put them in the saver before MakeCastle, then
 * build the panel and drive it with ShowUnitInfo, UserClick or a tap. Levels count from 0 in slots
 * and tables but from 1 on screen, so a building in a slot at level 0 is offered index 1 and reads
 * "Lvl. 2".
 */
#include "battle/UnitInfo.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CastleWindowsFixture.h"
#include "castle/PriceUtils.h"
#include "castle/ShowBuildingInfo.h"
#include "castle/ShowReBuildingInfo.h"
#include "castle/UpgradeCastle.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The earlier building panel and rebuild panel, built by hand as a scene
// would carry them, over the authored tables.
class OlderWindowsTest : public CastleWindowsFixture {
protected:
    Engine::TextLabel* Label(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, &parent.transform());
        return go->AddComponent<Engine::TextLabel>();
    }
    // The three labels are children of the widget's own object, so hiding that object hides them
    // too, while Line can still tell when a single label was switched off.
    BuildingParamInfo* ParamWidget(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, &parent.transform());
        auto* w = go->AddComponent<BuildingParamInfo>();
        w->param1 = Label(*go, "p1");
        w->param2 = Label(*go, "p2");
        w->param3 = Label(*go, "p3");
        return w;
    }
    // The level, name, second info and price texts both panels have.
    template <class P>
    void TextsOf(Engine::GameObject& go, P& p) {
        p._levelText = Label(go, "Level");
        p._name = Label(go, "Name");
        p._info2 = Label(go, "Info2");
        p._price = Label(go, "Price");
    }
    Engine::Button* BuyButton(Engine::GameObject& parent) {
        Engine::GameObject* buy = Engine::GameObject::Create("Buy", &parent.transform());
        buy->AddComponent<Engine::Image>();
        return buy->AddComponent<Engine::Button>();
    }
    // The object stays inactive while the fields are wired, so the panel starts with all of them
    // set. SetActive(true) and the Frame after it then let it start before a test uses it.
    ShowBuildingInfo* MakePanel() {
        Engine::GameObject* go = Engine::GameObject::Create("ShowBuildingInfo");
        go->SetActive(false);
        auto* p = go->AddComponent<ShowBuildingInfo>();
        p->UpgradeButtonPrefab = "UpgradeButton";
        p->UpgradeButtonParent = Engine::GameObject::Create("Entries", &go->transform());
        // Pairs the address of each widget field with the name of the object made for it. Shown
        // returns these names, so the strings expected in the tests have to match this table.
        for (auto [field, name] :
             std::vector<std::pair<Engine::Ref<BuildingParamInfo>*, const char*>>{{&p->_castle, "castle"},
                                                                                  {&p->_mill, "mill"},
                                                                                  {&p->_tax, "tax"},
                                                                                  {&p->_house, "house"},
                                                                                  {&p->_warrior, "warrior"},
                                                                                  {&p->_forge, "forge"},
                                                                                  {&p->_castleBonus, "castleBonus"},
                                                                                  {&p->_millBonus, "millBonus"},
                                                                                  {&p->_taxBonus, "taxBonus"},
                                                                                  {&p->_houseBonus, "houseBonus"},
                                                                                  {&p->_warriorBonus, "warriorBonus"},
                                                                                  {&p->_forgeBonus, "forgeBonus"}})
            *field = ParamWidget(*go, name);
        p->_none = Engine::GameObject::Create("None", &go->transform());
        TextsOf(*go, *p);
        p->_buttonText = Label(*go, "ButtonText");
        auto* button = BuyButton(*go);
        Engine::GameObject* buy = &button->gameObject();
        // HButton sits on the same object as the plain button and gets the Image that BuyButton
        // added there. The tests read the money state back from that image's sprite.
        p->_buyUpgrade = buy->AddComponent<HButton>();
        p->_buyUpgrade->_button = button;
        p->_buyUpgrade->_targetImage = buy->GetComponent<Engine::Image>();
        p->_noMoney = "no_money";
        p->_HasMoney = "has_money";
        go->SetActive(true);
        Frame();
        return p;
    }
    // The widgets shown, by name.
    static std::vector<std::string> Shown(const ShowBuildingInfo& p, bool bonus) {
        // The names come in the fixed order of the lists below, not in the order shown. Null
        // fields are skipped, and activeSelf looks at the widget's own flag, so a hidden panel
        // does not change the result.
        std::vector<std::string> names;
        const auto all = bonus ? std::vector{p._castleBonus, p._millBonus,    p._taxBonus,
                                             p._houseBonus,  p._warriorBonus, p._forgeBonus}
                               : std::vector{p._castle, p._mill, p._tax, p._house, p._warrior, p._forge};
        for (const auto& w : all)
            if (w && w->gameObject().activeSelf()) names.push_back(w->gameObject().Name());
        return names;
    }
    // Any k other than 1 or 2 picks the third label. A label that is switched off gives
    // "(hidden)", so text left over in it cannot pass for text on screen.
    static std::string Line(const Engine::Ref<BuildingParamInfo>& w, int k) {
        const Engine::Ref<Engine::TextLabel>& t = k == 1 ? w->param1 : k == 2 ? w->param2 : w->param3;
        return t->gameObject().activeSelf() ? t->text() : "(hidden)";
    }
};

// Init takes the building id in an ObjectArray, yet it neither selects a building nor adds upgrade
// buttons. The other tests select one through ShowUnitInfo.
TEST_F(OlderWindowsTest, InitAloneLeavesThePanelEmpty) {
    MakeCastle();
    ShowBuildingInfo* p = MakePanel();
    Engine::Log::SetEcho(false);
    p->Init(std::make_shared<ObjectArray>(ObjectArray{std::string("Castle")}));
    EXPECT_EQ(p->UpgradeButtons.size(), 0u);
    EXPECT_EQ(p->Current(), nullptr);
    EXPECT_EQ(Text(p->_name), "");
}

// Each kind of building writes its offered level into its own widget.
TEST_F(OlderWindowsTest, TheOfferedLevelGoesIntoTheWidgetOfItsKind) {
    // With 0 coins the price cannot be met, which the gray button text and the "no_money" sprite
    // at the end rely on.
    saver.soft = 0;
    Slot("Castle", 0);
    Slot("Barracks", 0);
    Slot("Tax", 0);
    Slot("Mill", 0);
    MakeCastle();
    ShowBuildingInfo* p = MakePanel();
    // House and Forgery get no slot above, yet they are expected to fill a bonus widget and a
    // current widget just like the four buildings that have one.
    const struct {
        const char* id;
        const char* widget;
        const char* current;
    } cases[] = {{"Castle", "castleBonus", "castle"}, {"Barracks", "warriorBonus", "warrior"},
                 {"Tax", "taxBonus", "tax"},          {"Mill", "millBonus", "mill"},
                 {"House", "houseBonus", "house"},    {"Forgery", "forgeBonus", "forge"}};
    // One panel serves all the cases, so comparing with a list of exactly one name also proves
    // that the widgets of the previous building were hidden again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        p->ShowUnitInfo(c.id);
        ASSERT_NE(p->Current(), nullptr);
        ASSERT_EQ(p->Current()->Name, c.id);
        EXPECT_EQ(Shown(*p, true), std::vector<std::string>{c.widget});
        EXPECT_EQ(Shown(*p, false), std::vector<std::string>{c.current});
    }
    // Read while the last case, Forgery, is still selected; moving this below the next
    // ShowUnitInfo would test the Barracks instead.
    EXPECT_EQ(Text(p->_info2), "    1");

    p->ShowUnitInfo("Barracks");
    const UpgradeCastle* barracks = castle->Get("Barracks");
    EXPECT_EQ(Line(p->_warriorBonus, 1), "<#FF744F>Warrior");
    // The expected number is the table value at index 1 itself with a plus sign, not its
    // difference from index 0.
    EXPECT_EQ(Line(p->_warriorBonus, 2), "+" + std::to_string(barracks->upgradeLevel->Get("WarriorDmg", 1)));
    EXPECT_EQ(Line(p->_warrior, 1), "Warrior");
    EXPECT_EQ(Text(p->_levelText), "Lvl. 2");
    EXPECT_EQ(Text(p->_name), barracks->NameToShow);
    const int price = barracks->upgradeLevel->GetPrice(1);
    EXPECT_EQ(Text(p->_price), PriceUtils::ConvrsionMoneyText(price) + " <sprite=4>");
    EXPECT_EQ(Text(p->_buttonText), ShowBuildingInfo::SetButtonTextStyle("Gray", "4B4744", "Upgrade"));
    EXPECT_EQ(p->_buyUpgrade->_targetImage->sprite(), "no_money");
}

// The panel's button only raises OnUpgradeClick with the building and the offered index. The first
// tap therefore has a listener but no payer, and the second goes through a CastleUpgrader made on
// the same panel.
TEST_F(OlderWindowsTest, TheBuyButtonAsksAndTheUpgraderPays) {
    saver.soft = 100000;
    Slot("Castle", 0);
    MakeCastle();
    ShowBuildingInfo* p = MakePanel();
    p->ShowUnitInfo("Castle");
    EXPECT_EQ(Text(p->_buttonText), ShowBuildingInfo::SetButtonTextStyle("Yellow", "81170F", "Upgrade"));
    EXPECT_EQ(p->_buyUpgrade->_targetImage->sprite(), "has_money");

    std::vector<std::pair<std::string, int>> asked;
    // The lambda holds `asked` by reference and stays subscribed, so the second tap adds another
    // entry. That is why the list is compared before the upgrader exists.
    p->OnUpgradeClick += Engine::Delegate<const UpgradeCastle*, int>(
        [&](const UpgradeCastle* b, int i) { asked.emplace_back(b->Name, i); });
    Tap(p->_buyUpgrade.Get());
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"Castle", 1}}));
    EXPECT_EQ(SlotOf("Castle")->level, 0);  // the panel itself pays nothing

    CastleUpgrader upgrader(castle, CastleWindowsCommon::SceneCoins(), p);
    // The slot is at level 0, so the upgrade costs the price at index 1. After the tap the slot
    // holds 1 and the panel offers index 2.
    const int price = castle->Get("Castle")->upgradeLevel->GetPrice(1);
    Tap(p->_buyUpgrade.Get());
    EXPECT_EQ(SlotOf("Castle")->level, 1);
    EXPECT_EQ(saver.soft, 100000 - price);
    EXPECT_EQ(p->Current()->Name, "Castle");  // the rebuilt list keeps the castle
    EXPECT_EQ(p->Level(), 2);

    // A frame has to pass after hiding before the lookup comes back empty, and `p` must not be
    // used from here on.
    p->HideUnitInfo();
    Frame();
    EXPECT_EQ(Find<ShowBuildingInfo>(), nullptr);
}

// The first non-zero amount wins and the rest are dropped: 2, 50, 3 gives only the 2, and 0, 50, 3
// gives only the 50. Time comes last and is written as a reduction, with a minus sign and an "s".
// With nothing set the text is empty.
TEST_F(OlderWindowsTest, BonusTextNamesPeopleThenCoinsThenTime) {
    EXPECT_EQ(ShowBuildingInfo::GenerateBonusText({{}, 2, 50, 3}), "+2 <sprite=2>");
    EXPECT_EQ(ShowBuildingInfo::GenerateBonusText({{}, 0, 50, 3}), "+50 <sprite=0>");
    EXPECT_EQ(ShowBuildingInfo::GenerateBonusText({{}, 0, 0, 3}), "-3 <sprite=3>s");
    EXPECT_EQ(ShowReBuildingInfo::GenerateBonusText({}), "");
}

class OlderRebuildTest : public OlderWindowsTest {
protected:
    // GoogleTest runs the constructor before SetUp and the test body, so the ruin exists before
    // MakeCastle, and MakeCopperRuin can use only what the base constructors have prepared.
    OlderRebuildTest() { ruin = MakeCopperRuin(); }
    // Wired while inactive like MakePanel, but with two parameter widgets and a plain button.
    // Nothing here connects that button, so the tests call UpgradeClick directly.
    ShowReBuildingInfo* MakeRebuildPanel() {
        Engine::GameObject* go = Engine::GameObject::Create("ShowReBuildingInfo");
        go->SetActive(false);
        auto* p = go->AddComponent<ShowReBuildingInfo>();
        TextsOf(*go, *p);
        p->_mill = ParamWidget(*go, "mill");
        p->_warrior = ParamWidget(*go, "warrior");
        p->_buyUpgrade = BuyButton(*go);
        go->SetActive(true);
        Frame();
        return p;
    }

    RebuildView* ruin = nullptr;
};

TEST_F(OlderRebuildTest, ACopperRuinShowsItsFixedIncomeAndRebuildsAtFullPrice) {
    saver.soft = 100000;
    saver.level = 1;
    // This entry is here so that the check after the rebuild can show its value still at 0.
    saver.questSaverData.emplace_back(QuestType::GoldMines, 3);
    MakeCastle();
    ShowReBuildingInfo* p = MakeRebuildPanel();
    EXPECT_EQ(ShowReBuildingInfo::instance(), p);
    EXPECT_FALSE(p->gameObject().activeSelf());  // hidden once started

    p->UserClick(&ruin->gameObject(), "");
    ASSERT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(Text(p->_levelText), "Lvl. 1");
    EXPECT_EQ(Text(p->_name), "Rebuild to Copper Mine");
    EXPECT_EQ(Text(p->_mill->param1), "<sprite=0><size=36> +15/sec");
    EXPECT_EQ(Text(p->_mill->param2), "+375");
    EXPECT_FALSE(p->_warrior->gameObject().activeSelf());

    // No tutorial discount: the level-0 price is paid though `rebuildClick` is unset.
    const int price = castle->Get("Copper")->upgradeLevel->GetPrice(0);
    // With a price of 0 the coin checks below would hold even if nothing had been paid.
    ASSERT_GT(price, 0);
    p->UpgradeClick();
    EXPECT_EQ(saver.soft, 100000 - price);
    // Rebuilding creates the slot, and at level 0, which matches the index 0 price just paid. The
    // assertion stops the test before the next line would follow a null slot.
    ASSERT_NE(SlotOf("Copper"), nullptr);
    EXPECT_EQ(SlotOf("Copper")->level, 0);
    EXPECT_EQ(SlotOf("Tax"), nullptr);                   // no free tax office
    EXPECT_EQ(saver.questSaverData.front().Value(), 0);  // no quest progress
    EXPECT_EQ(ruin->GetComponent<Engine::SpriteRenderer>()->sprite, "buildings/Copper");
    EXPECT_FALSE(p->gameObject().activeSelf());

    // Again: paid again, listed again, the slot stays where it is.
    p->UserClick(&ruin->gameObject(), "");
    p->UpgradeClick();
    EXPECT_EQ(SlotOf("Copper")->level, 0);
    // `rebuilded` keeps duplicates, so code that reads it must not take its length for the number
    // of different buildings.
    EXPECT_EQ(saver.rebuilded, (std::vector<std::string>{"Copper", "Copper"}));
    EXPECT_EQ(saver.soft, 100000 - 2 * price);
}

TEST_F(OlderRebuildTest, ATapElsewhereOnlyHidesThePanel) {
    MakeCastle();
    ShowReBuildingInfo* p = MakeRebuildPanel();
    p->UserClick(&ruin->gameObject(), "");
    ASSERT_TRUE(p->gameObject().activeSelf());
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    // The wall has a RebuildView as the ruin does, but the plate under it names Castle, so the
    // component alone must not be enough to open the panel.
    wall->AddComponent<RebuildView>();
    Engine::GameObject::Create("Plate", &wall->transform())->AddComponent<UnitInfo>()->unitName = "Castle";
    p->UserClick(wall, "");
    EXPECT_FALSE(p->gameObject().activeSelf());
    // A click on nothing is valid input and leaves the hidden panel hidden.
    p->UserClick(nullptr, "");
    EXPECT_FALSE(p->gameObject().activeSelf());

    saver.soft = 0;
    p->UserClick(&ruin->gameObject(), "");
    // A refused rebuild must leave no trace: no Copper slot and no entry in `rebuilded`.
    p->UpgradeClick();  // too few coins
    EXPECT_EQ(SlotOf("Copper"), nullptr);
    EXPECT_TRUE(saver.rebuilded.empty());
}

}  // namespace
