/*
 * Derives both field counts from the child objects on each call, so nothing has to be kept in
 * step.
 */
#include "heroes/HeroCounter.h"

#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shell/HeroData.h"

int HeroCounter::CurrentCount() const { return transform().childCount(); }

// A Warrior and two classless heroes take 3 + 1 + 1 = 5 slots; children without a record take
// none.
int HeroCounter::slotCount() const {
    int slots = 0;
    for (const auto& child : transform().Children()) {
        const HeroView* view = child->GetComponent<HeroView>();
        const HeroData* data = view ? view->GetHeroData() : nullptr;
        if (data) slots += data->rank.empty() ? 1 : 3;
    }
    return slots;
}
