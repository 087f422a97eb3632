/*
 * Ties the item card to its window. Awake hooks one close action to the card's OnHide and to both
 * buttons, Init passes the arguments on to ItemInfo in one of two forms, and OnDestroy takes the
 * same hooks off again.
 */
#include "items/HWItemInfo.h"

#include "items/HWInventory.h"
#include "items/WindowArgs.h"
#include "platform/core/Log.h"

namespace {}  // namespace

void HWItemInfo::Awake() {
    Widget::Awake();
    if (auto* info = _itemInfo.Get()) info->OnHide += Engine::Delegate<>(this, &HWItemInfo::OnClose);
    WindowArgs::Listen(_btnClose, Engine::Delegate<>(this, &HWItemInfo::OnClose), true);
    WindowArgs::Listen(_btnOk, Engine::Delegate<>(this, &HWItemInfo::OnClose), true);
}

void HWItemInfo::OnDestroy() {
    if (auto* info = _itemInfo.Get()) info->OnHide -= Engine::Delegate<>(this, &HWItemInfo::OnClose);
    WindowArgs::Listen(_btnClose, Engine::Delegate<>(this, &HWItemInfo::OnClose), false);
    WindowArgs::Listen(_btnOk, Engine::Delegate<>(this, &HWItemInfo::OnClose), false);
}

void HWItemInfo::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    ItemInfo* info = _itemInfo.Get();
    if (!info || !param || param->empty()) return;
    // The number of arguments selects the form: one is the view-only card, more are read as the
    // hero form.
    if (param->size() == 1) {
        if (const auto* s = WindowArgs::Arg<std::string>(param, 0)) info->Init(*s);
        return;
    }
    const auto* hero = WindowArgs::Arg<HeroData*>(param, 0);
    const auto* item = WindowArgs::Arg<std::string>(param, 1);
    const auto* isOn = WindowArgs::Arg<bool>(param, 2);
    const auto* slot = WindowArgs::Arg<int>(param, 3);
    if (!hero || !item || !isOn || !slot) {
        Engine::Log::Error("Item card opened with arguments of the wrong kind", Name());
        return;
    }
    info->Create(*hero, *item, *isOn, *slot);
}

void HWItemInfo::Show() {
    Widget::Show();
    HWInventory::SendHudGroups(false);
}

void HWItemInfo::Hide() {
    // The card's OnHide and the buttons all end here. The flag is set first, so a repeated call
    // neither shows the HUD groups again nor starts a second destruction.
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    HWInventory::SendHudGroups(true);
    DestroyAfterClose();
}
