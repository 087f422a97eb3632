/*
 * Fills one list entry from a building definition and passes taps on to its owner. Init must come
 * before Selected and Click, which use the building, level and handler it stores. The definition
 * is held by plain pointer, so it has to outlive the entry.
 */
#include "castle/UpgradeButton.h"

#include "castle/CastleWindowsCommon.h"
#include "castle/UpgradeCastle.h"
#include "platform/text/NumberFormat.h"

#include <utility>

void UpgradeButton::Init(const UpgradeCastle* upgradeCastle, int level, int castleLevel,
                         std::function<void(const UpgradeCastle*, int)> onClick) {
    _upgradeCastle = upgradeCastle;
    _level = level;
    OnClick = std::move(onClick);
    // With no building the handler is already stored, so a tap still calls it, with null.
    if (!upgradeCastle) return;
    if (auto* icon = _icon.Get()) icon->SetSprite(upgradeCastle->Icon);
    if (auto* text = _levelText.Get()) text->SetText(Engine::NumberFormat::ToString(level + 1));
    if (auto* n = _new.Get()) n->SetActive(level == 0);
    if (auto* u = _up.Get()) u->SetActive(level != 0);
    // A building may not pass the castle: at castleLevel 2 an offer of level 2 is open and one of
    // level 3 is blocked.
    const bool blocked = upgradeCastle->Name != "Castle" && castleLevel < level;
    const bool lit = !blocked && upgradeCastle->upgradeLevel &&
                     CastleWindowsCommon::SavedCoins() >= upgradeCastle->upgradeLevel->GetPrice(level);
    if (auto* n = _new.Get())
        if (auto* image = n->GetComponent<Engine::Image>()) image->SetSprite(lit ? _newEnabled : _newDisabled);
    if (auto* u = _up.Get())
        if (auto* image = u->GetComponent<Engine::Image>()) image->SetSprite(lit ? _upEnabled : _upDisabled);
}

void UpgradeButton::Selected(bool on) {
    // Level 0 has its own unselected background.
    if (auto* own = GetComponent<Engine::Image>())
        own->SetSprite(on ? _selected : _level != 0 ? _normal : _normalNotBuilt);
    if (_upgradeCastle)
        if (auto* icon = _icon.Get()) icon->SetSprite(on ? _upgradeCastle->IconDark : _upgradeCastle->Icon);
}

void UpgradeButton::Click() {
    if (OnClick) OnClick(_upgradeCastle, _level);
    // Marked after the handler has run, so the entry ends up selected even if the handler cleared
    // the selection.
    Selected(true);
}
