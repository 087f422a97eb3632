/*
 * Fills the skins window with a row for each look and handles buying and choosing them. Init
 * stores the building's id and skin entry, UpdateUI builds the rows, and their callbacks lead back
 * to Buy or Select, which change the save slot, rebuild the rows and announce the change through
 * the Dispatcher. The slot pointer is not relied on between calls; it is fetched again by name
 * before use.
 */
#include "castle/HWBuildingSkins.h"

#include "castle/CastleWindowsCommon.h"
#include "castle/ItemHWBuildingSkins.h"
#include "castle/ShowDamage.h"
#include "platform/core/Runtime.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"

#include <memory>

namespace {

// The number of rows built, and also the fewest skins an entry must have for any row to appear.
constexpr int kSkins = 3;
constexpr const char* kBasicView = "Basic view of the building";

}  // namespace

void HWBuildingSkins::Awake() {
    Widget::Awake();
    if (auto* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWBuildingSkins::Hide);
}

void HWBuildingSkins::Init(const ObjectArrayPtr& param) {
    const auto* id = CastleWindowsCommon::Arg<std::string>(param, 0);
    const auto* entry = CastleWindowsCommon::Arg<const BuildingSkinsData::Building*>(param, 1);
    // The skin entry is borrowed, so the data it points into must outlive the window.
    _building = entry ? *entry : nullptr;
    _slotName = id ? *id : std::string();
    _slot = CastleWindowsCommon::Slot(_slotName);
    UpdateUI();
}

void HWBuildingSkins::Show() {
    Widget::Show();
    Widget::HideHUD();
}

void HWBuildingSkins::Hide() {
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    Widget::ShowHUD();
    DestroyAfterClose();
}

void HWBuildingSkins::UpdateUI() {
    Engine::GameObject* parent = _parent.Get();
    if (!parent) return;
    // Counting down keeps the indices still to be visited valid even if a child leaves the list at
    // once.
    for (int k = parent->transform().childCount(); k-- > 0;)
        Engine::Object::Destroy(&parent->transform().GetChild(k)->gameObject());
    // The slot is looked up again: the save's slot list may have moved in memory.
    _slot = CastleWindowsCommon::Slot(_slotName);
    if (!_slot || !_building || static_cast<int>(_building->skins.size()) < kSkins) return;
    for (int i = 0; i < kSkins; ++i) {
        Engine::GameObject* row = Engine::Runtime::Current().Instantiate(_item, &parent->transform());
        auto* item = row ? row->GetComponent<ItemHWBuildingSkins>() : nullptr;
        if (!item) continue;
        // Taken as a copy, so the replaced description of the first row does not reach the shared
        // skin data.
        BuildingSkinsData::BuildingSkin skin = _building->skins[static_cast<size_t>(i)];
        if (i == 0) skin.description = kBasicView;
        // Being selected wins over being owned: with look 2 selected and look 0 owned, the rows
        // read UNLOCK, LOCK, SELECT.
        const ItemBSState state = i == _slot->selected ? ItemBSState::SELECT
                                  : _slot->Item(i)     ? ItemBSState::UNLOCK
                                                       : ItemBSState::LOCK;
        item->Init(
            skin, state,
            [self = Engine::Ref<HWBuildingSkins>(this), i] {
                if (HWBuildingSkins* w = self.Get()) w->Buy(i);
            },
            [self = Engine::Ref<HWBuildingSkins>(this), i] {
                if (HWBuildingSkins* w = self.Get()) w->Select(i);
            });
    }
}

void HWBuildingSkins::Buy(int index) {
    _slot = CastleWindowsCommon::Slot(_slotName);
    if (!_slot || !_building || index < 0 || index >= static_cast<int>(_building->skins.size())) return;
    // Owned already (a second tap before the rows were rebuilt): nothing to pay.
    if (_slot->Item(index)) return;
    const int price = _building->skins[static_cast<size_t>(index)].price;
    const Saver* saver = Game::Data::saver;
    // Exactly the price is enough: for a look of 100 gems, 100 buy it and 99 open the shop
    // instead.
    if (!saver || saver->hard < price) {
        CastleWindowsCommon::ShowShop(UIHandler());
        return;
    }
    if (ShowDamage* show = ShowDamage::instance()) show->AddHard(-price);
    // Looked up once more after the payment, so the writes below reach the slot where it is now.
    _slot = CastleWindowsCommon::Slot(_slotName);
    if (!_slot) return;
    _slot->selected = index;
    _slot->SetItem(index, true);
    // Sent after the slot is written, so a listener that reads it finds the new look.
    Dispatcher::Send(HEvent::ON_UPGRADE_BUILDING, std::any(_slotName));
    UpdateUI();
    Dispatcher::Send(HEvent::ON_PLAY_ANIMATION_BUILDING, std::make_shared<ObjectArray>(ObjectArray{_slotName, true}));
}

void HWBuildingSkins::Select(int index) {
    _slot = CastleWindowsCommon::Slot(_slotName);
    // A look that is not owned cannot be chosen, whatever the row showed when it was tapped.
    if (!_slot || !_slot->Item(index)) return;
    _slot->selected = index;
    UpdateUI();
    Dispatcher::Send(HEvent::ON_UPGRADE_BUILDING, std::any(_slotName));
    Dispatcher::Send(HEvent::ON_PLAY_ANIMATION_BUILDING, std::make_shared<ObjectArray>(ObjectArray{_slotName, true}));
}
