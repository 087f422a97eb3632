/*
 * Opens and closes the castle screen and keeps the HUD panels and bottom bar in step with it.
 * Start shows the window and then has the castle open its buildings, and Hide reverses what Show
 * did before the window is destroyed. The pause event from Awake is answered in OnDestroy, not in
 * Hide, so it holds until the object is gone.
 */
#include "castle/HWKingdom.h"

#include "castle/CastleView.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CategoryShopType.h"
#include "castle/HPBottom.h"
#include "shell/EventManager.h"

#include <memory>

void HWKingdom::Awake() {
    Widget::Awake();
    if (auto* b = _brnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWKingdom::OnClose);
    if (auto* b = _brnShop.Get()) b->onClick += Engine::Delegate<>(this, &HWKingdom::Shop);
    if (auto* b = _brnShopHard.Get()) b->onClick += Engine::Delegate<>(this, &HWKingdom::ShopHard);
    EventManager::TriggerEvent("ButtonPressed", &gameObject(), "PauseInfo");
}

void HWKingdom::OnDestroy() { EventManager::TriggerEvent("ButtonPressed", &gameObject(), "ResumeInfo"); }

void HWKingdom::Start() {
    Show();
    if (CastleView* castle = CastleView::instance()) castle->TryOpen();
}

void HWKingdom::Show() {
    Widget::Show();
    // Hide sends these same events with true, so one added here must be added there too.
    for (HEvent e : {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE,
                     HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(false));
    if (HPBottom* bar = HPBottom::instance()) bar->FollowKingdom(true);
}

void HWKingdom::Hide() {
    // Closed once: the close button, the bottom bar's battle button and a
    // scene change may all ask.
    if (_closing) return;
    // Set before any event goes out, so a listener that asks to close again returns at once.
    _closing = true;
    Widget::Hide();
    for (HEvent e : {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
                     HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
        Dispatcher::Send(e, std::any(true));
    if (HPBottom* bar = HPBottom::instance()) bar->FollowKingdom(false);
    DestroyAfterClose();
}

void HWKingdom::Shop() {
    CastleWindowsCommon::ShowShop(UIHandler(),
                                  std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::TIME_REWIND}));
}

void HWKingdom::ShopHard() { CastleWindowsCommon::ShowShop(UIHandler()); }
