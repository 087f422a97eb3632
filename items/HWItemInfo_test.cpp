/*
 * Checks the item card in its two forms, view-only and for a hero. The tests open the real window
 * with one or four arguments and read the texts, sprites, arrows and button states that ItemInfo
 * has set. The later tests then remove a worn item and try a hero who is not in the save,
 * comparing the hero's fields and the inventory afterwards. Heroes are passed by pointer, so each
 * must outlive the card that shows it.
 */
#include "items/HWItemInfo.h"

#include "items/ItemTutorialHooks.h"
#include "items/ItemWindowsFixture.h"
#include "platform/core/Log.h"
#include "shell/Dispatcher.h"

namespace {

class ItemCardTest : public ItemWindowsFixture {
protected:
    // Keeps the window in card for later checks and returns its ItemInfo, or null when no window
    // was opened, which the tests assert on.
    ItemInfo* OpenCard(ObjectArray args) {
        card = Open<HWItemInfo>("HWItemInfo", std::move(args));
        return card ? card->_itemInfo.Get() : nullptr;
    }
    // Reads the button's own switch only; an inactive parent would not be noticed.
    static bool Shown(const Engine::Ref<HButton>& b) { return b->gameObject().activeSelf(); }
    // A positive dir asks for the up arrow and a negative one for the down arrow; 0 gives false
    // without looking.
    static bool Arrow(const BonusParamInfo* p, int dir) {
        return dir > 0 ? p->_up->activeSelf() : (dir < 0 ? p->_down->activeSelf() : false);
    }
    HWItemInfo* card = nullptr;
};

TEST_F(ItemCardTest, TheViewOnlyCardShowsTheItemWithoutActions) {
    // The grade 1 decides the word "Uncommon", the ribbon and the icon, whose sprite name has an
    // underscore in place of the bar. With no hero there is nothing to compare, so no arrow may
    // show.
    ItemInfo* info = OpenCard({std::any(std::string("Necklace2|1"))});
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(Shown(info->_equipButton));
    EXPECT_FALSE(Shown(info->_removeButton));
    EXPECT_FALSE(Shown(info->_forgeButton));
    EXPECT_TRUE(Shown(info->_okButton));
    EXPECT_EQ(info->_qualityText->text(), "Uncommon");
    EXPECT_EQ(info->_ribbon->sprite(), "item_ribbon_1");
    EXPECT_EQ(info->_caption->text(), "War Amulet");
    EXPECT_EQ(info->_icon->sprite(), "item_Necklace2_1");
    EXPECT_EQ(info->_class->text(), "<#ECEE40>Adventurer");
    EXPECT_EQ(info->_bonusParamWeapon->_value->text(), "4");
    EXPECT_EQ(info->_bonusParamArmor->_value->text(), "6");
    for (int dir : {1, -1}) {
        EXPECT_FALSE(Arrow(info->_bonusParamWeapon.Get(), dir));
        EXPECT_FALSE(Arrow(info->_bonusParamArmor.Get(), dir));
    }
    Screenshot("item_card_view.png");
    // Close and OK both close it, once.
    int shown = 0;
    auto counter = Dispatcher::OneArgHandler([&](const std::any& a) { shown += std::any_cast<bool>(a) ? 1 : 0; });
    Dispatcher::OnRightPanelShowHide += counter;
    Tap(&card->_btnClose->gameObject());
    // Called before any frame has run, so the window still exists and the second close has to be
    // ignored.
    card->Hide();
    Dispatcher::OnRightPanelShowHide -= counter;
    EXPECT_EQ(shown, 1);
}

TEST_F(ItemCardTest, TheHeroFormComparesWithWhatIsWornAndTestsLevelAndClass) {
    // Each row varies one reason for refusal. Level 2 is enough for "Armor2|3" although the card
    // shows 3, so hero levels count from 0; level 1 fails. The Archer at level 9 fails on
    // "Armor3|0" by class alone, and the potion fails because it has no bonus entry.
    const struct {
        const char* what;
        HeroData hero;
        const char* item;
        bool levelWhite, equipUsable;
        const char* classText;
    } cases[] = {
        {"may wear", {"h", 2, "", "Armor2|0", "", ""}, "Armor2|3", true, true, "<#ECEE40>Adventurer"},
        {"one level short", {"h", 1, "", "Armor2|0", "", ""}, "Armor2|3", false, false, "<#ECEE40>Adventurer"},
        {"other class", {"h", 9, "", "", "", "Archer"}, "Armor3|0", true, false, "<#FF744F>Warrior"},
        {"own class", {"h", 9, "", "", "", "Archer"}, "Bow2|0", true, true, "<#AAFF4F>Archer"},
        {"no bonus entry", {"h", 9, "", "", "", ""}, "HpPotion|0", false, false, "<#ECEE40>Adventurer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The card needs a pointer to a hero it may change, so the constant row is copied.
        HeroData hero = c.hero;
        ItemInfo* info = OpenCard({std::any(&hero), std::any(std::string(c.item)), std::any(false), std::any(0)});
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(Shown(info->_equipButton));
        EXPECT_FALSE(Shown(info->_removeButton));
        EXPECT_TRUE(Shown(info->_forgeButton));
        EXPECT_FALSE(Shown(info->_okButton));
        // The green channel tells the two text colours apart: it is 1 for white and 0 for the
        // warning colour.
        EXPECT_EQ(info->_minLevelText->color().g, c.levelWhite ? 1.f : 0.f);
        EXPECT_EQ(info->_equipButton->_button->interactable(), c.equipUsable);
        EXPECT_EQ(info->_class->text(), c.classText);
        card->Hide();
        // Lets the card finish closing before hero goes out of scope at the end of this round.
        Frame(30);
    }

    HeroData hero("h", 2, "", "Armor2|0", "", "");
    ItemInfo* info = OpenCard({std::any(&hero), std::any(std::string("Armor2|3")), std::any(false), std::any(0)});
    EXPECT_EQ(info->_qualityText->text(), "Epic");
    EXPECT_EQ(info->_minLevelText->text(), "3");
    // Slot 0 was passed in, yet the target is 1: for an item that is not worn the slot follows
    // from the item.
    EXPECT_EQ(info->heroTargetSlot, 1);
    EXPECT_TRUE(Arrow(info->_bonusParamArmor.Get(), 1));
    EXPECT_EQ(info->_bonusParamArmor->GetComponent<Engine::Image>()->sprite(), "stat_back_up");
    // Armour gives no damage, so the weapon line keeps "--" and gets no up arrow.
    EXPECT_FALSE(Arrow(info->_bonusParamWeapon.Get(), 1));
    EXPECT_EQ(info->_bonusParamWeapon->_value->text(), "--");
}

TEST_F(ItemCardTest, RemovingPutsTheItemBackAndRecomputesTheHint) {
    save.heroes = {{"h", 3, "Sword2|2", "", "", ""}};
    // A reference into the save, because the card only changes heroes it finds there.
    HeroData& hero = save.heroes[0];
    bool tutorialTold = false;
    // The hook is called while the card opens, so it is set before and cleared right after; it
    // refers to a local.
    ItemTutorialHooks::Hooks().itemClick = [&](Engine::GameObject* b) { tutorialTold = b != nullptr; };
    ItemInfo* info = OpenCard({std::any(&hero), std::any(std::string("Sword2|2")), std::any(true), std::any(0)});
    ItemTutorialHooks::Hooks() = {};
    EXPECT_TRUE(tutorialTold);
    EXPECT_TRUE(Shown(info->_removeButton));
    EXPECT_FALSE(Shown(info->_equipButton));
    EXPECT_TRUE(info->_equipText->activeSelf());
    Screenshot("item_card_worn.png");
    int equipped = 0;
    auto counter = Dispatcher::NoArgHandler([&] { ++equipped; });
    Dispatcher::OnItemEquiped += counter;
    Tap(&info->_removeButton->gameObject());
    Dispatcher::OnItemEquiped -= counter;
    EXPECT_EQ(hero.weapon, "");
    EXPECT_EQ(save.inventory, (std::vector<std::string>{"Sword2|2"}));
    EXPECT_TRUE(hero.canEquip);  // the sword it just took off is better than nothing
    EXPECT_EQ(equipped, 1);
    EXPECT_TRUE(card->IsClosing());
}

TEST_F(ItemCardTest, AHeroOutsideTheSaveGetsNothing) {
    save.inventory = {"Sword2|0"};
    HeroData stray("stray", 5, "", "", "", "");
    ItemInfo* info = OpenCard({std::any(&stray), std::any(std::string("Sword2|0")), std::any(false), std::any(0)});
    // Starts after the card is open, so only messages from the two calls below are counted.
    Engine::LogCapture log;
    // Called directly instead of by taps, so both actions are tried whichever button is shown.
    // Each logs the error once, which makes two, and neither moves the sword or closes the card.
    info->Eqiup();
    info->Remove();
    EXPECT_EQ(stray.weapon, "");
    EXPECT_EQ(save.inventory, (std::vector<std::string>{"Sword2|0"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "The item card's hero is not in the save"), 2);
    EXPECT_FALSE(card->IsClosing());
}

}  // namespace
