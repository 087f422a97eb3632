/*
 * Drives a hero panel from world taps and item swaps. UserClick hides the panel and, when the tap
 * hits a hero, ShowUnitInfo finds that hero's roster place and fills the panel; Data looks the
 * saved record up again by that place. The equipment inventory mirrors the record's three worn
 * items. While a hero is shown, Add carries swaps back into the record and the saved inventory,
 * then has UpdateBonus redraw from the record.
 */
#include "heroes/ShowInfo.h"

#include "battle/HealthBar.h"
#include "battle/UnitInfo.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroController.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "heroes/UnitInfoParamStatic.h"
#include "items/InventoryUI.h"
#include "items/stowline/Inventory.h"
#include "items/stowline/InventoryController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIArmature.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <algorithm>
#include <string_view>

namespace {

using IC = Stowline::InventoryController;

// A rank other than Warrior or Archer, the empty one included, reads as Adventurer. The leading
// tag colours the text after it.
std::string ClassCaption(const std::string& rank) {
    if (rank == "Warrior") return "<#FF744F>Warrior";
    if (rank == "Archer") return "<#AAFF4F>Archer";
    return "<#ECEE40>Adventurer";
}

// The item string a slot of an inventory holds now ("" when empty or absent).
std::string SlotString(Stowline::Inventory* inv, const std::optional<int>& slot) {
    // The inventory and the optional are tested before either is dereferenced, so this order has
    // to stay.
    if (!Stowline::Inventory::Valid(inv) || !slot || *slot < 0 || *slot >= inv->SlotAmount()) return {};
    return (*inv)[*slot].SaveString();
}

// Removal goes by the name and dur parsed from the item string, while inventoryAdd takes the whole
// string.
void RemoveFromSaved(Saver& saver, const std::string& item) {
    const NameDur nd = Saver::GetNameDur(item);
    saver.RemoveInv(nd.name, nd.dur);
}

}  // namespace

void ShowInfo::Awake() { instance = this; }

void ShowInfo::Start() {
    // This listener stays registered while the object is inactive, which is how a later tap brings
    // the hidden panel back.
    EventManager::StartListening("UserClick", EventListener(this, &ShowInfo::UserClick));
    HideUnitInfo();
}

void ShowInfo::OnDestroy() {
    EventManager::StopListening("UserClick", EventListener(this, &ShowInfo::UserClick));
    Listen(false);
    // Cleared only if it still points here, so a panel that took over instance in the meantime
    // stays published.
    if (instance.Get() == this) instance = nullptr;
    UnitInfoParamStatic::IsHero = false;
}

// Null without a saver or when the place lies outside the roster, as with the -1 left by a failed
// search in ShowUnitInfo. The pointer refers into saver->heroes, so callers fetch it afresh
// instead of storing it.
HeroData* ShowInfo::Data() const {
    Saver* saver = Game::Data::saver;
    if (!saver || _position < 0 || _position >= static_cast<int>(saver->heroes.size())) return nullptr;
    return &saver->heroes[static_cast<size_t>(_position)];
}

// The swap handler is attached only while a hero is shown.
void ShowInfo::Listen(bool on) {
    const Engine::Delegate<Stowline::InventoryHandler*, const SwapArgs&> handler(this, &ShowInfo::Add);
    // Detaching first, even when turning on, keeps the handler from being attached twice.
    // _listening remembers the object it was attached to, since current() may return another one
    // by now.
    if (Stowline::InventoryHandler* old = _listening.Get()) old->OnSwapTrhuInventory -= handler;
    _listening = nullptr;
    if (!on) return;
    if (Stowline::InventoryHandler* current = Stowline::InventoryHandler::current()) {
        current->OnSwapTrhuInventory += handler;
        _listening = current;
    }
}

void ShowInfo::HideUnitInfo() {
    Listen(false);
    gameObject().SetActive(false);
    UnitInfoParamStatic::IsHero = false;
}

void ShowInfo::UserClick(Engine::GameObject* obj, const std::string& /*param*/) {
    // Hiding comes first, so a tap that doesn't reach ShowUnitInfo, a null object included, leaves
    // the panel closed.
    HideUnitInfo();
    if (!obj) return;
    const UnitInfo* label = obj->GetComponentInChildren<UnitInfo>(true);
    HeroView* hero = nullptr;
    // The tapped object may be a direct child of the unit, so its parent is asked before the
    // object itself.
    if (const Engine::Transform* parent = obj->transform().parent())
        hero = parent->gameObject().GetComponent<HeroView>();
    if (!hero) hero = obj->GetComponent<HeroView>();
    if (label && label->unitName != "Castle" && hero) ShowUnitInfo(*hero);
}

void ShowInfo::ShowUnitInfo(HeroView& hv) {
    // Detached while the slots below are emptied and refilled, so that these moves don't reach Add
    // and change the save. It is attached again once the slots match the record.
    Listen(false);
    _hv = &hv;
    // Reset before the search, so an unmatched name makes Data() return null. With duplicate names
    // the first record wins.
    _position = -1;
    if (Saver* saver = Game::Data::saver)
        for (size_t i = 0; i < saver->heroes.size(); ++i)
            if (saver->heroes[i].name == hv.UnitName) {
                _position = static_cast<int>(i);
                break;
            }
    HeroData* data = Data();
    // A unit without a roster record (a tax worker, a hero gone from the
    // save) has nothing to show.
    if (!data) {
        HideUnitInfo();
        return;
    }
    UnitInfoParamStatic::IsHero = true;
    UnitInfoParamStatic::MinLevel = data->level;
    UnitInfoParamStatic::Rank = data->rank;

    if (auto* label = classText.Get()) label->SetText(ClassCaption(data->rank));
    const size_t p = static_cast<size_t>(_position);
    // A place past the end of the list takes the last entry: with five names, place 7 shows index
    // 4.
    if (auto* label = unitName.Get(); label && !_names.empty()) label->SetText(_names[std::min(p, _names.size() - 1)]);
    if (auto* label = unitDesc.Get(); label && !_stories.empty())
        label->SetText(_stories[std::min(p, _stories.size() - 1)]);
    const HeroController* controller = hv.Controller();
    if (auto* label = xpText.Get())
        label->SetText("XP: " + std::to_string(controller ? controller->Xp() : data->xp) + "/" +
                       std::to_string(controller ? controller->TotalXp() : 0));
    // The saved level is 0-based, so level 0 is shown as 1.
    if (auto* label = lvlText.Get()) label->SetText(std::to_string(data->level + 1));

    gameObject().SetActive(true);
    UpdateBonus();
    OnShow();

    // Rebuilds the slots from the record, so nothing of the previously shown hero stays.
    // UpdateBonus can run before this because its icons come from the record and the slots'
    // whitelists, not from the items held.
    if (Stowline::Inventory* inv = _inventory.Get()) {
        for (int i = 0; i < inv->SlotAmount(); ++i)
            if ((*inv)[i].item) IC::RemoveItemInSlot(inv, i, 1);
        const std::string worn[] = {data->weapon, data->armor, data->amulet};
        for (int i = 0; i < 3; ++i) TryAdd(i, worn[i]);
    }
    Listen(true);
    UpdateHeadList();
}

// The index only picks the whitelist in which the name is looked up; AddItem isn't told the slot.
// An empty string, an index out of range, a missing whitelist or an unknown name adds nothing.
void ShowInfo::TryAdd(int index, const std::string& element) {
    Stowline::Inventory* inv = _inventory.Get();
    if (element.empty() || !inv || index < 0 || index >= inv->SlotAmount()) return;
    const NameDur nd = Saver::GetNameDur(element);
    const Stowline::ItemGroup* group = (*inv)[index].whitelist;
    Stowline::Item* item = group ? group->GetItemWithItemName(nd.name) : nullptr;
    if (item) IC::AddItem(inv, item, 1, nd.dur);
}

// A total of 25 with a bonus of 5 reads 20 followed by a coloured +5 on the _green background;
// with a bonus of 0 it reads 25 alone on _dark.
void ShowInfo::SetStat(Engine::TextLabel* label, Engine::Image* back, int total, int bonus) {
    std::string text = std::to_string(total - bonus);
    if (bonus > 0) text += " <#50DD57>+" + std::to_string(bonus);
    if (label) label->SetText(text);
    if (back) back->SetSprite(bonus > 0 ? _green : _dark);
}

void ShowInfo::UpdateBonus() {
    HeroView* hv = _hv.Get();
    HeroData* data = Data();
    if (!hv || !data) return;
    const std::string worn[] = {data->weapon, data->armor, data->amulet};
    for (size_t i = 0; i < 3; ++i) {
        if (Engine::GameObject* holder = placeHolders[i].Get()) holder->SetActive(worn[i].empty());
        if (Engine::Image* icon = itemIcons[i].Get()) {
            const NameDur nd = Saver::GetNameDur(worn[i]);
            const Stowline::Inventory* inv = _inventory.Get();
            const Stowline::ItemGroup* group =
                inv && static_cast<int>(i) < inv->SlotAmount() ? (*inv)[static_cast<int>(i)].whitelist : nullptr;
            // An empty worn string skips the lookup and leaves item null, which switches the icon
            // off below.
            const Stowline::Item* item = group && !worn[i].empty() ? group->GetItemWithItemName(nd.name) : nullptr;
            icon->SetSprite(InventoryUI::GetNearestSprite(item, nd.dur));
            icon->SetEnabled(item != nullptr);
        }
    }
    if (Engine::GameObject* old = _armature.Get()) Engine::Object::Destroy(old);
    // Cleared at once, because without a primaryIcon no new figure replaces the old one.
    _armature = nullptr;
    // The place is passed 1-based and capped at 10: place 0 gives 1, place 14 gives 10. Without a
    // SpawnPoint the hero keeps its present armature.
    const std::string name = SpawnPoint::instance
                                 ? SpawnPoint::instance->GetArmatureName(*data, std::min(_position + 1, 10))
                                 : hv->ArmatureName();
    HeroController* controller = hv->Controller();
    // Runs before the health bar and the stat labels below read the unit's values.
    if (controller) controller->UpdateParams();
    hv->UpdateHero(name);

    if (HealthBar* bar = healthBar.Get())
        if (Engine::Image* front = bar->frontBar.Get())
            front->SetFillAmount(hv->MaxHp() > 0 ? static_cast<float>(hv->CurrentHp()) / static_cast<float>(hv->MaxHp())
                                                 : 0.f);
    SetStat(attr1.Get(), attr1Back.Get(), hv->Damage(), controller ? controller->GetInvDmgBonus() : 0);
    SetStat(attr2.Get(), attr2Back.Get(), hv->MaxHp(), controller ? controller->GetInvHpBonus() : 0);

    if (Engine::Image* parent = primaryIcon.Get()) {
        Engine::GameObject* figure = Engine::GameObject::Create("Figure", &parent->transform());
        Engine::UIArmature* armature =
            Engine::UIArmature::Build(name, SpawnPoint::GetArmatureAtlasName(*data), *figure);
        Engine::RectTransform::Of(*figure).SetSizeDelta({1, 1});
        // Goes by the armature name, not the rank: at the default figureScale of 200, a name
        // containing "Archer_" gets 400.
        const float scale = name.find("Archer_") != std::string::npos ? 2 * figureScale : figureScale;
        figure->transform().SetLocalScale({scale, scale, 1});
        armature->Play("idle");
        _armature = figure;
    }
}

void ShowInfo::UpdateHeadList() {
    HeadsList* list = _headsList.Get();
    if (!list) return;
    // Cleared before the SpawnPoint check, so without one the row ends up empty instead of keeping
    // old heads.
    list->Clear();
    if (!SpawnPoint::instance) return;
    const std::vector<HeroView*> heroes = SpawnPoint::instance->ActiveEnemiesByClass(true);
    // The callbacks hold a Ref instead of a bare this, so a click after the panel is gone does
    // nothing. A click otherwise comes back here through ShowUnitInfo and rebuilds the row.
    const Engine::Ref<ShowInfo> self(this);
    for (HeroView* hero : heroes)
        list->Add(
            *hero,
            [self](HeroView& h) {
                if (ShowInfo* panel = self.Get()) panel->ShowUnitInfo(h);
            },
            [](HeroView&) { return true; }, [self](HeroView& h) { return self && self->_hv.Get() == &h; });
}

void ShowInfo::Add(Stowline::InventoryHandler* /*sender*/, const SwapArgs& e) {
    Stowline::Inventory* own = _inventory.Get();
    Saver* saver = Game::Data::saver;
    HeroData* data = Data();
    if (!own || !saver || !data || (e.targetInv != own && e.nativeInv != own)) return;
    if (e.targetInv == own) {
        // Put on the hero; a worn item swapped back goes to the saved inventory.
        const std::string worn = SlotString(own, e.targetSlot);
        if (e.targetSlot) data->Set(*e.targetSlot, worn);
        if (!worn.empty()) RemoveFromSaved(*saver, worn);
        const std::string back = SlotString(e.nativeInv, e.nativeSlot);
        if (!back.empty()) saver->inventoryAdd(back);
    } else {
        // Taken off; a swap leaves the other item on the hero.
        const std::string stays = SlotString(own, e.nativeSlot);
        if (e.nativeSlot && *e.nativeSlot >= 0 && *e.nativeSlot <= 2) {
            data->Set(*e.nativeSlot, stays);
            if (!stays.empty()) RemoveFromSaved(*saver, stays);
        }
        const std::string taken = SlotString(e.targetInv, e.targetSlot);
        if (!taken.empty()) saver->inventoryAdd(taken);
    }
    // Has to follow the writes above, since it reads the worn items from the record.
    UpdateBonus();
    OnItemMoved();
}
