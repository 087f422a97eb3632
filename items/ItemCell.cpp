/*
 * Fills a grid cell and forwards its taps. The button is hooked to Click once, and Click runs
 * whatever callback the latest Init stored, so refilling a cell adds no second listener.
 */
#include "items/ItemCell.h"

#include <utility>

void ItemCell::Show(const Engine::Sprite& back, const Engine::Sprite& item, const std::string& count) {
    if (auto* b = _back.Get()) b->SetSprite(back);
    if (auto* i = _item.Get()) i->SetSprite(item);
    if (auto* c = _count.Get()) c->SetText(count);
}

void ItemCell::Init(const Engine::Sprite& back, const Engine::Sprite& item, int count, std::function<void()> click) {
    onClick = std::move(click);
    Show(back, item, std::to_string(count));
    if (auto* b = _click.Get(); b && !_listening) {
        b->onClick += Engine::Delegate<>(this, &ItemCell::Click);
        _listening = true;
    }
}

void ItemCell::Init(const Engine::Sprite& back, const Engine::Sprite& item, const std::string& count) {
    // A button hooked by an earlier Init still calls Click, which now finds nothing to run.
    onClick = nullptr;
    Show(back, item, count);
}

// Neither Init sets a colour, so the tint outlasts a refill.
void ItemCell::GreyScale() {
    if (auto* b = _back.Get()) b->SetColor(_grey);
    if (auto* c = _count.Get()) c->SetColor(_grey);
    if (auto* i = _item.Get()) i->SetColor(_grey);
}

void ItemCell::Selected(bool selected) {
    if (auto* s = _selected.Get()) s->SetActive(selected);
}

void ItemCell::Click() {
    if (onClick) onClick();
}

void ItemCell::OnDestroy() {
    // The listener is bound to this cell, so it must come off before the cell goes.
    if (auto* b = _click.Get(); b && _listening) b->onClick -= Engine::Delegate<>(this, &ItemCell::Click);
}
