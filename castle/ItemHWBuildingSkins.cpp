/*
 * Fills one skin row and switches its look between locked, owned and in use. Init sets the
 * picture, text and price, applies the first state and hooks up the two callbacks; later changes
 * go through ChangeState alone. Widgets that are not assigned are skipped.
 */
#include "castle/ItemHWBuildingSkins.h"

#include <string>
#include <utility>

void ItemHWBuildingSkins::Init(const BuildingSkinsData::BuildingSkin& skin, ItemBSState itemBSState,
                               std::function<void()> OnBuy, std::function<void()> OnSelect) {
    if (auto* icon = _icon.Get()) icon->SetSprite(skin.sprite);
    if (auto* d = _description.Get()) d->SetText(skin.description);
    ChangeState(itemBSState);
    if (HButton* buy = _btnBuy.Get()) {
        // Handlers are added to onClick rather than replacing it, so Init belongs once to a row.
        if (buy->_button) buy->_button->onClick += Engine::Delegate<>::Owned(this, std::move(OnBuy));
        buy->SetPrice(std::to_string(skin.price) + "<sprite=\"icons_currency\" index=6>");
    }
    if (auto* select = _btnSelect.Get()) select->onClick += Engine::Delegate<>::Owned(this, std::move(OnSelect));
}

void ItemHWBuildingSkins::ChangeState(ItemBSState state) {
    _state = state;
    const bool locked = state == ItemBSState::LOCK;
    if (HButton* buy = _btnBuy.Get()) buy->gameObject().SetActive(locked);
    if (auto* select = _btnSelect.Get()) select->gameObject().SetActive(state == ItemBSState::UNLOCK);
    if (auto* cell = _cell.Get()) cell->SetSprite(locked ? _cellDark : _cellLight);
    if (auto* frame = _frame.Get()) frame->SetSprite(state == ItemBSState::SELECT ? _frameLight : _frameDark);
    // Owned and in-use rows share look 1; a list too short for the look leaves the icon's colour
    // or material as it was.
    const size_t look = locked ? 0 : 1;
    if (auto* icon = _icon.Get()) {
        if (look < _colorsIcon.size()) icon->SetColor(_colorsIcon[look]);
        if (look < _materialIcon.size()) icon->SetMaterial(_materialIcon[look]);
    }
    if (auto* lock = _lock.Get()) lock->SetActive(locked);
    if (auto* check = _selectCheck.Get()) check->SetActive(state == ItemBSState::SELECT);
}
