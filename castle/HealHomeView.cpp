/*
 * Drives one home's display: toggles its panel and fills its health bar to hp / max, or empty
 * without a maximum.
 */
#include "castle/HealHomeView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void HealHomeView::Show(bool shown) {
    if (Engine::GameObject* panel = button.Get()) panel->SetActive(shown);
}

void HealHomeView::SetHp(int hp, int max) {
    if (Engine::Image* bar = Hp.Get())
        bar->SetFillAmount(max > 0 ? static_cast<float>(hp) / static_cast<float>(max) : 0.0f);
}
