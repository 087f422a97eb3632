/*
 * Fills the item card and moves its item between the inventory and a hero. Create opens it for a
 * hero: it works out the target slot and whether the item may be worn, then hands over to the long
 * Init, which does all the drawing. The short Init shows an item with no hero. Eqiup and Remove
 * later act on the name, hero and slot that Create stored, change the save, announce the change
 * and ask for the card to be hidden.
 */
#include "items/ItemInfo.h"

#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemCatalogue.h"
#include "items/ItemRules.h"
#include "items/ItemTutorialHooks.h"
#include "items/WindowArgs.h"
#include "platform/core/Log.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"

namespace {

void Show(const Engine::Ref<HButton>& b, bool on) {
    if (HButton* hb = b.Get()) hb->gameObject().SetActive(on);
}

int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The card's hero must still be a record of the save: the card holds it
// across frames, and an item put on anything else would be lost.
bool InSave(const Saver& s, const HeroData* hero) {
    // Compares addresses only, so a pointer that no longer belongs to the save is never read, and
    // an equal copy of a hero does not pass.
    for (const HeroData& h : s.heroes)
        if (&h == hero) return true;
    Engine::Log::Error("The item card's hero is not in the save");
    return false;
}

}  // namespace

ItemBonusProvider& ItemInfo::Bonuses() {
    return _itemBonusProvider ? *_itemBonusProvider : ItemCatalogue::Shared().BonusProvider();
}

void ItemInfo::Awake() {
    WindowArgs::Listen(_equipButton, Engine::Delegate<>(this, &ItemInfo::Eqiup), true);
    WindowArgs::Listen(_removeButton, Engine::Delegate<>(this, &ItemInfo::Remove), true);
}

void ItemInfo::OnDestroy() {
    WindowArgs::Listen(_equipButton, Engine::Delegate<>(this, &ItemInfo::Eqiup), false);
    WindowArgs::Listen(_removeButton, Engine::Delegate<>(this, &ItemInfo::Remove), false);
}

// The item is compared with itself, so both bonus differences are 0, and only the OK button shows.
void ItemInfo::Init(const std::string& itemName) { Init(itemName, itemName, false, true, true); }

void ItemInfo::Create(HeroData* hero, const std::string& itemName, bool isOn, int slot) {
    _itemName = itemName;
    _heroData = hero;
    _slot = slot;
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    const NameDur parts = Saver::GetNameDur(itemName);
    const Stowline::Item* asset = catalogue.GetItem(parts.name);
    // A blank record lets the slot lookup below work without a hero; the two rule checks are
    // skipped in that case.
    const HeroData none;
    const HeroData& h = hero ? *hero : none;
    const bool canWear = hero && ItemRules::CanWear(catalogue, h, asset, parts.dur);
    if (HButton* b = _equipButton.Get()) b->ChangeState(canWear ? ButtonState::NORMAL : ButtonState::DISABLED, false);
    // Set before Init, whose argument reads the item worn in this slot. Eqiup and Remove use this
    // slot, which comes from the item, and not the slot argument.
    heroTargetSlot = ItemRules::EquipSlot(asset ? asset->itemName : parts.name);
    // The level check only colours the level text. The button follows CanWear, so it can be
    // disabled while the level is white.
    Init(itemName, h.Get(heroTargetSlot), isOn, hero && ItemRules::MeetsLevel(catalogue, h, asset, parts.dur), false);
    // Comes last, when the equip button has its final state and visibility.
    if (const auto& tell = ItemTutorialHooks::Hooks().itemClick) tell(EquipButton());
}

void ItemInfo::Init(const std::string& itemName, const std::string& currentItemName, bool isOn, bool canEquip,
                    bool onlyShow) {
    // Create has stored the name already; a direct Init fills it only while it is empty.
    if (_itemName.empty()) _itemName = itemName;
    const NameDur parts = Saver::GetNameDur(itemName);
    // A grade below 0 or past the end of RarityLevels gives an empty quality text and the ribbon
    // and background of grade 0. The same index reads the ribbons, so they must cover as many
    // grades as RarityLevels.
    const bool known = parts.dur >= 0 && parts.dur < static_cast<int>(RarityLevels.size());
    const size_t grade = known ? static_cast<size_t>(parts.dur) : 0;
    if (auto* q = _qualityText.Get()) q->SetText(known ? RarityLevels[grade] : std::string());
    if (auto* r = _ribbon.Get()) r->SetSprite(_rarityRibons[grade]);

    ItemBonusProvider& bonuses = Bonuses();
    const ItemBonus* entry = bonuses.Get(parts.name);
    // Items without a bonus entry, such as potions, are found through the catalogue instead.
    const Stowline::Item* asset = entry ? entry->item : ItemCatalogue::Shared().GetItem(parts.name);
    if (auto* icon = _icon.Get()) {
        icon->SetSprite(InventoryUI::GetNearestSprite(asset, parts.dur));
        if (Engine::Transform* up = icon->transform().parent())
            if (auto* back = up->gameObject().GetComponent<Engine::Image>())
                back->SetSprite(ItemBackSpriteProvider::BackOf(static_cast<int>(grade)));
    }
    const int armor = bonuses.GetValue(itemName, HeroBonusType::Armor);
    const int weapon = bonuses.GetValue(itemName, HeroBonusType::Weapon);
    const int currentArmor = bonuses.GetValue(currentItemName, HeroBonusType::Armor);
    const int currentWeapon = bonuses.GetValue(currentItemName, HeroBonusType::Weapon);

    // Falls back from the display name to the item name, and to the name part of the string when
    // no asset is found.
    if (auto* c = _caption.Get())
        c->SetText(!asset ? parts.name : (asset->itemNameShow.empty() ? asset->itemName : asset->itemNameShow));
    Show(_equipButton, !isOn);
    Show(_removeButton, isOn);
    if (auto* worn = _equipText.Get()) worn->SetActive(isOn);
    if (auto* m = _minLevelText.Get()) {
        // Without an asset or a bonus entry the level shown is 1.
        m->SetText(std::to_string(asset && entry ? asset->MinLevel(parts.dur) : 1));
        m->SetColor(canEquip ? Engine::Color{1, 1, 1, 1} : Engine::Color{1, 0, 0, 1});
    }
    if (auto* c = _class.Get()) {
        const std::string rank = asset ? asset->rank : std::string();
        c->SetText(rank == "Warrior"  ? "<#FF744F>Warrior"
                   : rank == "Archer" ? "<#AAFF4F>Archer"
                                      : "<#ECEE40>Adventurer");
    }
    // Has to follow the two Show calls above, since it overrides them whatever isOn says.
    if (onlyShow) {
        Show(_equipButton, false);
        Show(_removeButton, false);
        Show(_forgeButton, false);
        Show(_okButton, true);
    } else {
        Show(_forgeButton, true);
        Show(_okButton, false);
    }
    // The second argument is the sign of the difference: 12 against a worn 10 gives 1, equal
    // values 0, and less -1.
    if (auto* a = _bonusParamArmor.Get()) a->Init(armor, Compare(armor, currentArmor));
    if (auto* w = _bonusParamWeapon.Get()) w->Init(weapon, Compare(weapon, currentWeapon));
}

void ItemInfo::Eqiup() {
    Saver* s = Game::Data::saver;
    // A null hero is turned away by InSave as well, as no record has that address.
    if (!s || _itemName.empty() || !InSave(*s, _heroData)) return;
    // Read before Set replaces it, so the old item can go back to the inventory: putting on
    // "Sword2|1" over "Sword2|0" takes the first out and puts the second in.
    const std::string worn = _heroData->Get(heroTargetSlot);
    if (!worn.empty()) s->inventoryAdd(worn);
    _heroData->Set(heroTargetSlot, _itemName);
    s->inventoryRemove(_itemName);
    if (const auto& tell = ItemTutorialHooks::Hooks().itemEquip) tell();
    // Sent after both the hero and the inventory have changed, so listeners see the finished swap.
    Dispatcher::Send(HEvent::ON_ITEM_EQUIPED);
    OnHide.Invoke();
}

void ItemInfo::Remove() {
    Saver* s = Game::Data::saver;
    if (!s || _itemName.empty() || !InSave(*s, _heroData)) return;
    // Returns the item named on the card, not the one read from the slot, so the card must have
    // been opened for what the hero wears there.
    s->inventoryAdd(_itemName);
    _heroData->Set(heroTargetSlot, "");
    _heroData->SetEquip();
    Dispatcher::Send(HEvent::ON_ITEM_EQUIPED);
    OnHide.Invoke();
}
