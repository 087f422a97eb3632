/*
 * Fills and drives the hero card from two sources: the hero object on the field and its record in
 * the saver's roster. Init settles which hero to show, ShowUnitInfo finds the record by name and
 * stores its place in _position, and the Update methods then redraw their own part of the card
 * from that state. They fetch the record again through Data() on each run, so item and level-up
 * events can call them in any order. Equip works from the list the last UpdateEquip left in
 * _equip. Once _closing is set, Show and Hide do nothing more.
 */
#include "heroes/HWUnitInfo.h"

#include "battle/HealthBar.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroController.h"
#include "heroes/HeroView.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/SpawnPoint.h"
#include "heroes/UnitInfoParamStatic.h"
#include "heroes/UnitUpgrade.h"
#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemCatalogue.h"
#include "items/ItemCell.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIArmature.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "shell/ui/HButton.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <memory>

namespace {

// Half of the 140-unit holder made by the builder, whose local scale of 2 brings the icon up to
// full size.
constexpr float kWornIconSize = 70;

// Ranks are matched exactly, so an empty or unknown one gets the last caption. The colour tag is
// part of the text.
std::string ClassCaption(const std::string& rank) {
    if (rank == "Warrior") return "<#FF744F>Warrior";
    if (rank == "Archer") return "<#AAFF4F>Archer";
    return "<#EDD243>Adventurer";
}

// The equipment slot an item string goes to: 2 amulet, 1 armour, 0 weapon.
int SlotOf(const std::string& item) {
    // Looks for a substring, so "Necklace1|0" gives 2 and "Sword2|1", matching neither word, gives
    // 0. The result is a saver index, not a place in _buttons.
    if (item.find("Necklace") != std::string::npos) return 2;
    if (item.find("Armor") != std::string::npos) return 1;
    return 0;
}

// Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
// once.
void DestroyChildren(Engine::Transform& t) {
    for (int i = t.childCount(); i-- > 0;) Engine::Object::Destroy(&t.GetChild(i)->gameObject());
}

// Null for an unset button or a missing child, which is how a slot without the empty sign (child
// 2) is passed over.
Engine::GameObject* Child(Engine::Button* b, int i) {
    if (!b || b->transform().childCount() <= i) return nullptr;
    return &b->transform().GetChild(i)->gameObject();
}

// An unset label is skipped, so a card with fewer labels still works.
void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

// Indexed by roster place. ShowUnitInfo caps the index at 9, so a change of the array's size needs
// a change there too.
const std::array<const char*, 10>& HWUnitInfo::Names() {
    static const std::array<const char*, 10> names = {"Aldric", "Brenna",  "Corwin", "Dagny", "Edric",
                                                      "Fenna",  "Garrick", "Hilde",  "Ivo",   "Jorunn"};
    return names;
}

void HWUnitInfo::Awake() {
    Widget::Awake();
    auto bind = [this](const Engine::Ref<Engine::Button>& b, void (HWUnitInfo::*fn)()) {
        if (Engine::Button* button = b.Get()) button->onClick += Engine::Delegate<>(this, fn);
    };
    // A button left unset is skipped by bind.
    bind(_btnClassChange, &HWUnitInfo::ClassChange);
    bind(_btnClose, &HWUnitInfo::Hide);
    bind(_btnItems, &HWUnitInfo::ShowAllItems);
    bind(_btnAuto, &HWUnitInfo::Equip);
    // A new level can bring more items within the hero's reach, hence UpdateEquip. UpdateButtons
    // is left out because it reads nothing but the worn items.
    if (UnitUpgrade* upgrade = _unitUpgrade.Get()) {
        upgrade->onUpgrade += Engine::Delegate<>(this, &HWUnitInfo::UpdateBonus);
        upgrade->onUpgrade += Engine::Delegate<>(this, &HWUnitInfo::UpdateEquip);
        upgrade->onUpgrade += Engine::Delegate<>(this, &HWUnitInfo::UpdateHeadList);
    }
    // This event outlives the card, so a handler added here needs its matching removal in
    // OnDestroy, or the event would go on calling a destroyed card.
    Dispatcher::OnItemEquiped += Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateButtons);
    Dispatcher::OnItemEquiped += Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateEquip);
    Dispatcher::OnItemEquiped += Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateBonus);
    Dispatcher::OnItemEquiped += Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateHeadList);
}

void HWUnitInfo::OnDestroy() {
    Dispatcher::OnItemEquiped -= Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateButtons);
    Dispatcher::OnItemEquiped -= Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateEquip);
    Dispatcher::OnItemEquiped -= Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateBonus);
    Dispatcher::OnItemEquiped -= Dispatcher::NoArgHandler(this, &HWUnitInfo::UpdateHeadList);
    // Covers a card destroyed without Hide. After Hide the flag is already down, and clearing it
    // again could switch off the flag of a card opened since.
    if (!_closing && _shown) UnitInfoParamStatic::IsHero = false;
}

// The card's own provider wins, then the spawn point's, then the catalogue's. The last is the
// address of a reference, so the result is not null and UpdateEquip dereferences it unchecked.
const ItemBonusProvider* HWUnitInfo::Bonuses() const {
    if (_bonusProvider) return _bonusProvider;
    if (SpawnPoint::instance && SpawnPoint::instance->BonusProvider()) return SpawnPoint::instance->BonusProvider();
    return &ItemCatalogue::Shared().BonusProvider();
}

// Null when there is no saver or _position is outside the roster, -1 included. The pointer goes
// into the heroes vector, so it must not be kept while records may be added or removed.
HeroData* HWUnitInfo::Data() const {
    Saver* saver = Game::Data::saver;
    if (!saver || _position < 0 || _position >= static_cast<int>(saver->heroes.size())) return nullptr;
    return &saver->heroes[static_cast<size_t>(_position)];
}

void HWUnitInfo::Init(const ObjectArrayPtr& param) {
    HeroView* hero = nullptr;
    if (param && !param->empty()) {
        // The pointer form of any_cast returns null on another type instead of throwing, so both
        // ways of passing a hero can be tried in turn.
        if (const auto* ref = std::any_cast<Engine::Ref<HeroView>>(&(*param)[0]))
            hero = ref->Get();
        else if (const auto* raw = std::any_cast<HeroView*>(&(*param)[0]))
            hero = *raw;
    }
    // Also reached when the parameter held an empty reference. The hero last shown is preferred to
    // a random one.
    if (!hero) hero = _hv.Get();
    if (!hero && SpawnPoint::instance)
        if (Engine::GameObject* random = SpawnPoint::instance->GetRandomHero()) hero = random->GetComponent<HeroView>();
    if (hero) ShowUnitInfo(*hero);
    // Nothing to show: the card does not open.
    if (!Data()) {
        // Set before Destroy so that a Show still to come returns early; otherwise it would hide
        // the HUD with no card left to bring it back.
        _closing = true;
        Engine::Object::Destroy(&gameObject());
        return;
    }
    // Sent after the check above because Hide, which sends true again, does nothing on a card that
    // failed to open.
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(false));
    for (int i = 0; i < static_cast<int>(_buttons.size()); ++i)
        if (Engine::Button* b = _buttons[static_cast<size_t>(i)].button.Get())
            b->onClick += Engine::Delegate<>::Owned(&gameObject(), [self = Engine::Ref<HWUnitInfo>(this), i] {
                if (HWUnitInfo* card = self.Get()) card->OpenSlot(i);
            });
}

// Takes a place in _buttons, which differs from the saver index: button 0 is the armour slot with
// saverIndex 1. The window gets its arguments by position: item group, hero record, saver index.
void HWUnitInfo::OpenSlot(int button) {
    HeroData* data = Data();
    ::UIHandler* host = UIHandler();
    if (!data || !host) return;
    const ButtonItemGroup& slot = _buttons[static_cast<size_t>(button)];
    host->CreateWindowNamed("HWInventory", std::make_shared<ObjectArray>(ObjectArray{
                                               std::any(slot.ItemGroup), std::any(data), std::any(slot.saverIndex)}));
}

// Passes the same three arguments as OpenSlot, with the list of all items and index 0.
void HWUnitInfo::ShowAllItems() {
    HeroData* data = Data();
    if (::UIHandler* host = UIHandler(); host && data)
        host->CreateWindowNamed("HWInventory", std::make_shared<ObjectArray>(
                                                   ObjectArray{std::any(_allItems), std::any(data), std::any(0)}));
}

// Reached from the icon UpdateButtons puts in a slot; slot is the saver index captured there.
void HWUnitInfo::ItemClick(const std::string& item, int slot) {
    HeroData* data = Data();
    if (::UIHandler* host = UIHandler(); host && data)
        host->CreateWindowNamed("HWItemInfo", std::make_shared<ObjectArray>(ObjectArray{
                                                  std::any(data), std::any(item), std::any(true), std::any(slot)}));
}

// The first record whose name equals the hero's wins, so names have to be unique in the roster.
// Without a match _position stays -1, Data() is null and the method returns before touching the
// shared flags.
void HWUnitInfo::ShowUnitInfo(HeroView& hero) {
    Saver* saver = Game::Data::saver;
    _position = -1;
    if (saver)
        for (size_t i = 0; i < saver->heroes.size(); ++i)
            if (saver->heroes[i].name == hero.UnitName) {
                _position = static_cast<int>(i);
                break;
            }
    HeroData* data = Data();
    // A unit without a roster record (a tax worker) has nothing to show.
    if (!data) return;
    UnitInfoParamStatic::IsHero = true;
    if (HeroWindowHooks* hooks = HeroWindowHooks::Above(*this); hooks && hooks->showHandItem)
        if (Engine::GameObject* hand = _handItemPosition.Get()) hooks->showHandItem(&hand->transform());
    // _hv is static and gives the next card its default hero, while _shown belongs to this card.
    // Both are set before UpdateBonus and UpdateHeadList, which read _shown.
    _hv = &hero;
    _shown = &hero;
    UnitInfoParamStatic::MinLevel = data->level;
    UnitInfoParamStatic::Rank = data->rank;
    SetText(_unitClass, ClassCaption(data->rank));
    if (Engine::Image* icon = _classIcon.Get())
        if (HeadsList* list = _headsList.Get()) icon->SetSprite(list->GetIcon(data->rank));
    // Place 11 takes the name at 9. The index can't be negative, since Data() has already refused
    // -1.
    SetText(_unitName, Names()[static_cast<size_t>(std::min(_position, 9))]);
    if (UnitUpgrade* upgrade = _unitUpgrade.Get()) upgrade->Init(hero);
    UpdateButtons();
    UpdateEquip();
    gameObject().SetActive(true);
    UpdateBonus();
    UpdateHeadList();
}

// Rebuilds the slot pictures from nothing, so an item that was taken off or replaced leaves no old
// icon behind.
void HWUnitInfo::UpdateButtons() {
    const HeroData* data = Data();
    if (!data) return;
    for (const ButtonItemGroup& slot : _buttons) {
        Engine::GameObject* holder = Child(slot.button.Get(), 0);
        if (!holder) continue;
        DestroyChildren(holder->transform());
        const std::string worn = data->Get(slot.saverIndex);
        // Done before the early continue so that the sign is switched both ways: on for an empty
        // slot, off for a filled one.
        if (Engine::GameObject* empty = Child(slot.button.Get(), 2)) empty->SetActive(worn.empty());
        if (worn.empty()) continue;
        const NameDur nd = Saver::GetNameDur(worn);
        Engine::GameObject* back = Engine::GameObject::Create("Back", &holder->transform());
        Engine::RectTransform::Of(*back).SetSizeDelta({kWornIconSize, kWornIconSize});
        back->AddComponent<Engine::Image>()->SetSprite(ItemBackSpriteProvider::BackOf(nd.dur));
        Engine::GameObject* icon = Engine::GameObject::Create("Icon", &back->transform());
        Engine::RectTransform::Of(*icon).SetSizeDelta({kWornIconSize, kWornIconSize});
        auto* image = icon->AddComponent<Engine::Image>();
        image->SetSprite(InventoryUI::GetNearestSprite(ItemCatalogue::Shared().GetItem(nd.name), nd.dur));
        auto* button = icon->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        const int index = slot.saverIndex;
        // The icon's button opens the item's info, while the slot's button around it opens the
        // inventory. The handler belongs to the icon and goes with it at the next rebuild; the
        // item string is captured by copy because data may change before the click.
        button->onClick += Engine::Delegate<>::Owned(icon, [self = Engine::Ref<HWUnitInfo>(this), worn, index] {
            if (HWUnitInfo* card = self.Get()) card->ItemClick(worn, index);
        });
    }
}

// Picks at most one better item for each slot, starting from the worn one as the mark to beat,
// then draws the picks as cells and sets the markers and the button that depend on them.
void HWUnitInfo::UpdateEquip() {
    const HeroData* data = Data();
    const Saver* saver = Game::Data::saver;
    if (!data || !saver) return;
    if (Engine::GameObject* parent = _equipParent.Get()) DestroyChildren(parent->transform());
    _equip.clear();
    // Runs parallel to _equip: labels[i] belongs to _equip[i], so both are pushed together.
    std::vector<std::string> labels;
    const ItemBonusProvider& bonuses = *Bonuses();
    for (const ButtonItemGroup& slot : _buttons) {
        const std::string worn = data->Get(slot.saverIndex);
        std::string best = worn;
        bool found = false;
        for (const std::string& item : saver->inventory) {
            if (SlotOf(item) != slot.saverIndex) continue;
            // An equal value does not replace, so the first of several equal items is taken and a
            // twin of the worn item is not offered.
            if (bonuses.GetValue(best) >= bonuses.GetValue(item)) continue;
            const NameDur nd = Saver::GetNameDur(item);
            const Stowline::Item* asset = ItemCatalogue::Shared().GetItem(nd.name);
            // The record counts levels from 0 and MinLevel from 1: at level 1 an item needing 2
            // passes (2 < 2 is false) and one needing 6 is skipped.
            if (!asset || data->level + 1 < asset->MinLevel(nd.dur)) continue;
            // An item without a rank fits any class.
            if (!asset->rank.empty() && asset->rank != data->rank) continue;
            // best moves after all the tests have passed, so a strong item the hero may not wear
            // can't hide a weaker one it may.
            best = item;
            found = true;
        }
        if (!found) continue;
        _equip.push_back(best);
        const int a = bonuses.GetValue(best, HeroBonusType::Armor);
        // The worn item counts by its bonus of the new item's type: 30 over a worn 10 reads +20,
        // and an empty slot shows the full value.
        const int c = worn.empty() ? 0 : bonuses.GetValue(worn, a > 0 ? HeroBonusType::Armor : HeroBonusType::Weapon);
        labels.push_back(std::string("<sprite=\"icons_feed\" index=") + (a > 0 ? "3" : "4") + "><space=-" +
                         (a > 0 ? "0.05" : "0.3") + "em>+" + std::to_string(bonuses.GetValue(best) - c));
    }
    if (Engine::GameObject* parent = _equipParent.Get())
        for (size_t i = 0; i < _equip.size(); ++i) {
            Engine::GameObject* cell = Engine::Runtime::Current().Instantiate(_itemPrefab, &parent->transform());
            ItemCell* itemCell = cell ? cell->GetComponent<ItemCell>() : nullptr;
            if (!itemCell) continue;
            const NameDur nd = Saver::GetNameDur(_equip[i]);
            itemCell->Init(ItemBackSpriteProvider::BackOf(nd.dur),
                           InventoryUI::GetNearestSprite(ItemCatalogue::Shared().GetItem(nd.name), nd.dur), labels[i]);
        }
    // All markers go off first, which clears those left by the previous run.
    for (const ButtonItemGroup& slot : _buttons)
        if (Engine::GameObject* marker = Child(slot.button.Get(), 1)) marker->SetActive(false);
    for (const std::string& item : _equip) {
        // These are places in _buttons as BuildSlots fills them (armour 0, weapon 1, amulet 2),
        // not the saver indices SlotOf returns.
        const size_t pos = item.find("Necklace") != std::string::npos ? 2
                           : item.find("Armor") != std::string::npos  ? 0
                                                                      : 1;
        const ButtonItemGroup& slot = _buttons[pos];
        // A filled slot gets no marker even when a better item exists; that one appears in the row
        // of cells alone.
        if (Engine::GameObject* marker = Child(slot.button.Get(), 1); marker && data->Get(slot.saverIndex).empty())
            marker->SetActive(true);
    }
    if (Engine::GameObject* all = _allEquiped.Get()) all->SetActive(_equip.empty());
    HButton::SetAvailable(_btnAuto.Get(), !_equip.empty());
    if (Engine::GameObject* sign = _signEquip.Get()) sign->SetActive(!_equip.empty());
}

void HWUnitInfo::Equip() {
    HeroData* data = Data();
    Saver* saver = Game::Data::saver;
    if (!data || !saver) return;
    // Loops over a copy because UpdateEquip clears _equip, and a refresh raised during the loop
    // would pull the list away.
    for (const std::string& item : std::vector<std::string>(_equip)) {
        const int slot = SlotOf(item);
        // The worn item goes back to the inventory before Set overwrites it, or it would be lost.
        if (const std::string worn = data->Get(slot); !worn.empty()) saver->inventoryAdd(worn);
        data->Set(slot, item);
        saver->inventoryRemove(item);
    }
    UpdateButtons();
    UpdateBonus();
    // Until this runs, _equip still names the items just put on.
    UpdateEquip();
    UpdateHeadList();
}

// Refreshes the hero itself first and reads its figures afterwards, so the bar and boards take in
// an item change or a level-up.
void HWUnitInfo::UpdateBonus() {
    HeroView* hero = _shown.Get();
    const HeroData* data = Data();
    if (!hero || !data) return;
    // The spawn point gets the roster place counted from 1 and capped at 10; without it the hero
    // keeps its present armature.
    const std::string name = SpawnPoint::instance
                                 ? SpawnPoint::instance->GetArmatureName(*data, std::min(_position + 1, 10))
                                 : hero->ArmatureName();
    if (Engine::GameObject* old = _armature.Get()) Engine::Object::Destroy(old);
    // Cleared at once so that Preview() does not hand out the old figure if no new one is made
    // below.
    _armature = nullptr;
    HeroController* controller = hero->Controller();
    if (controller) controller->UpdateParams();
    hero->UpdateHero(name);
    // The casts avoid integer division, which would give 0 for anything short of full health; a
    // maximum of 0 leaves the bar empty.
    if (HealthBar* bar = _healthBar.Get())
        if (Engine::Image* front = bar->frontBar.Get())
            front->SetFillAmount(
                hero->MaxHp() > 0 ? static_cast<float>(hero->CurrentHp()) / static_cast<float>(hero->MaxHp()) : 0.f);
    // total already contains the bonus: 130 with a bonus of 30 reads "100 +30" on the green board,
    // and without a bonus the plain number stands on the dark one.
    auto stat = [this](const Engine::Ref<Engine::TextLabel>& label, const Engine::Ref<Engine::Image>& board, int total,
                       int bonus) {
        std::string text = std::to_string(total - bonus);
        if (bonus > 0) text += " <#50DD57>+" + std::to_string(bonus);
        SetText(label, text);
        if (Engine::Image* b = board.Get()) b->SetSprite(bonus > 0 ? _green : _dark);
    };
    stat(_unitAttack, _attackBoard, hero->Damage(), controller ? controller->GetInvDmgBonus() : 0);
    stat(_unitHp, _hpBoard, hero->MaxHp(), controller ? controller->GetInvHpBonus() : 0);
    if (Engine::GameObject* parent = _primaryIcon.Get()) {
        Engine::GameObject* figure = Engine::GameObject::Create("Figure", &parent->transform());
        Engine::RectTransform::Of(*figure).SetSizeDelta({1, 1});
        Engine::UIArmature* armature =
            Engine::UIArmature::Build(name, SpawnPoint::GetArmatureAtlasName(*data), *figure);
        // Decided by the armature's name, not by the rank: 200 becomes 400 for an archer.
        const float scale = name.find("Archer_") != std::string::npos ? 2 * previewScale : previewScale;
        figure->transform().SetLocalScale({scale, scale, scale});
        if (armature) armature->Play("idle");
        // Kept even when the armature could not be built, so the next run still removes the empty
        // figure.
        _armature = figure;
    }
}

void HWUnitInfo::UpdateHeadList() {
    HeadsList* list = _headsList.Get();
    if (!list) return;
    // Emptied before the spawn point is checked, so without one the row stays empty instead of
    // showing old heads.
    list->Clear();
    if (!SpawnPoint::instance) return;
    const std::vector<HeroView*> heroes = SpawnPoint::instance->ActiveEnemiesByClass(true);
    const Engine::Ref<HWUnitInfo> self(this);
    // Picking a head runs ShowUnitInfo, which ends in this method again, so the list is cleared
    // and refilled while its own callback is still running. The callbacks hold a Ref and do
    // nothing once the card is gone.
    for (HeroView* hero : heroes)
        list->Add(
            *hero,
            [self](HeroView& h) {
                if (HWUnitInfo* card = self.Get()) card->ShowUnitInfo(h);
            },
            [](HeroView&) { return true; }, [self](HeroView& h) { return self && self->_shown.Get() == &h; });
}

// The class change needs a saved slot named "Archer"; a missing saver counts as not having one.
void HWUnitInfo::ClassChange() {
    const Saver* saver = Game::Data::saver;
    const bool archery = saver && std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                              [](const SavedSlot& s) { return s.name == "Archer"; });
    if (!archery) {
        if (Engine::Animator* a = _animationCantChangeClass.Get()) a->Play("Start");
        if (Engine::GameObject* hint = _cantChangeClassHint.Get()) hint->SetActive(true);
        return;
    }
    ::UIHandler* host = UIHandler();
    // Hide goes first so that its HUD events come before any the new window sends, which they
    // would otherwise undo. The host was fetched earlier, while the card was still open.
    Hide();
    if (host) host->CreateWindowNamed("HWTrainingHeroAndChangeClass");
}

void HWUnitInfo::SendHud(bool show) {
    // All five events get the same flag, false from Show and true from Hide, even the one named
    // for hiding.
    for (HEvent e :
         {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(show));
}

void HWUnitInfo::Show() {
    if (_closing) return;
    Widget::Show();
    SendHud(false);
}

void HWUnitInfo::Hide() {
    if (_closing) return;
    // Makes a second press during the closing harmless and tells OnDestroy to leave IsHero alone.
    // A hidden card is not shown again: it is destroyed after the close.
    _closing = true;
    Widget::Hide();
    UnitInfoParamStatic::IsHero = false;
    SendHud(true);
    DestroyAfterClose();
}
