/*
 * Polls the forge every frame and passes a tap straight back to it.
 */
#include "castle/ForgeItemView.h"

#include "castle/ItemForgeGenerator.h"

void ForgeItemView::Update() {
    const ItemForgeGenerator* forge = ItemForgeGenerator::instance();
    const float fill = forge ? forge->manaFillGenerator : 0.0f;
    // Without a forge the fill is 0, so running also proves that forge is not null for the two
    // reads below.
    const bool running = fill != 0.0f;
    if (_timer) _timer->SetActive(running && forge->timerMana);
    if (_coin) _coin->SetActive(running && !forge->timerMana);
    if (running && _coinGenerator) _coinGenerator->SetFillAmount(fill);
}

void ForgeItemView::Get() {
    if (ItemForgeGenerator* forge = ItemForgeGenerator::instance()) forge->Get();
}
