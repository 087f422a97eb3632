#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace WickerTools {

// Runs EventOnClick on every click of its element.
class ClickListener : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Event<> EventOnClick;
    void OnPointerClick(Engine::PointerEventData&) override { EventOnClick(); }
};

// Runs EventDoubleClick when a second click comes within ClickDelay seconds
// (scaled) of the one before. The click count is not reset when the delay
// runs out, so a later click within the delay of the last one still counts.
class DoubleClickListener : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Event<> EventDoubleClick;
    float ClickDelay = 0.5f;
    float ClickDelayRemained = 0;
    int ClickCount = 0;

    void OnPointerClick(Engine::PointerEventData&) override { Click(); }
    void Click();
    void Update() override;
};

}  // namespace WickerTools
