/*
 * Polls the hero counter and passes its number to listeners and a label, giving zero while no
 * counter exists.
 */
#include "heroes/HeroCount.h"

#include "heroes/HeroCounter.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace {

int FieldCount() { return HeroCounter::instance ? HeroCounter::instance->CurrentCount() : 0; }

}  // namespace

void HeroCount::Tick() {
    const int count = FieldCount();
    if (count == _cachedValue) return;
    // Stored before the event fires, so handlers reading Value() see the new count.
    _cachedValue = count;
    OnChanged.Invoke(count);
}

void HeroCountView::Update() {
    if (Engine::TextLabel* label = _text.Get()) label->SetText(std::to_string(FieldCount()));
}
