/*
 * Opens a monster's window from a world tap and keeps most of the HUD hidden while it is up.
 * OpenOnTap filters the tap and packs the name plate and monster view into an argument array,
 * which Init unpacks by position. Show hides the HUD groups, and Hide brings them back and starts
 * the window's removal.
 */
#include "battle/HWMonsterInfo.h"

#include "battle/DefendersSpawner.h"
#include "battle/LevelBuilder.h"
#include "battle/MonsterInfo.h"
#include "battle/MonsterView.h"
#include "battle/UnitInfo.h"
#include "platform/core/GameObject.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"

#include <any>

namespace {
// Reads one argument held either as a Ref or as a raw pointer. The cast needs the exact type, so a
// missing index, another type or a dead Ref gives null.
template <class T>
T* Arg(const ObjectArrayPtr& param, size_t i) {
    if (!param || i >= param->size()) return nullptr;
    if (const auto* ref = std::any_cast<Engine::Ref<T>>(&(*param)[i])) return ref->Get();
    if (T* const* raw = std::any_cast<T*>(&(*param)[i])) return *raw;
    return nullptr;
}
}  // namespace

Engine::GameObject* HWMonsterInfo::OpenOnTap(::UIHandler& host, Engine::GameObject& tapped) {
    if (const LevelBuilder* builder = LevelBuilder::instance.Get(); builder && builder->boss) return nullptr;
    MonsterView* monster = tapped.GetComponentInParent<MonsterView>();
    // The monster is looked for upward from the tapped object but the name plate downward, so both
    // must be reachable from the same tap.
    UnitInfo* label = tapped.GetComponentInChildren<UnitInfo>();
    if (!monster || !label || label->unitName == "Castle") return nullptr;
    if (const DefendersSpawner* hut = monster->ds(); hut && !hut->CanShow()) return nullptr;
    // The order is fixed by Init: name plate at 0, monster view at 1.
    return host.CreateWindow<HWMonsterInfo>(std::make_shared<ObjectArray>(
        ObjectArray{std::any(Engine::Ref<UnitInfo>(label)), std::any(Engine::Ref<MonsterView>(monster))}));
}

void HWMonsterInfo::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    _unitInfo = Arg<UnitInfo>(param, 0);
    _hv = Arg<MonsterView>(param, 1);
    if (MonsterInfo* content = _monsterInfo.Get()) content->ShowUnitInfo(_unitInfo.Get(), _hv.Get());
}

void HWMonsterInfo::Show() {
    SendHud(false);
    Widget::Show();
}

void HWMonsterInfo::Hide() {
    // A repeated Hide would send the HUD events and request the removal again.
    if (_hide) return;
    _hide = true;
    Widget::Hide();
    DestroyDelay();
}

void HWMonsterInfo::DestroyDelay() {
    SendHud(true);
    DestroyAfterClose();
}

// Every HUD group but the bottom panel.
void HWMonsterInfo::SendHud(bool show) {
    if (show) {
        for (HEvent e : {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
                         HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
            Dispatcher::Send(e, std::any(true));
    } else {
        for (HEvent e : {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE,
                         HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE})
            Dispatcher::Send(e, std::any(false));
    }
}
