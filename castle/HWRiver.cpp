/*
 * Lets the player choose how many heroes go to clear an obstacle, then assigns them to its target.
 * The obstacle's view leads to its ObstacleSpawner, which supplies the target, the candidate
 * heroes and the speed multiplier; without it there are no heroes to pick. GetActive is asked anew
 * at each step, so the number chosen can exceed the heroes still free by the time OnGo runs.
 * OnBuySpeed charges and then continues into OnGo, while OnTimerEnd handles the finished obstacle
 * separately.
 */
#include "castle/HWRiver.h"

#include "battle/LevelBuilder.h"
#include "battle/MonsterView.h"
#include "castle/ObstacleSpawner.h"
#include "castle/ObstacleView.h"
#include "castle/ShowDamage.h"
#include "heroes/HeroView.h"
#include "heroes/TeamController.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/HButton.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <memory>

namespace {

void SetButton(const Engine::Ref<Engine::Button>& button, bool on) { HButton::SetAvailable(button.Get(), on); }

}  // namespace

void HWRiver::Awake() {
    Widget::Awake();
    auto bind = [this](const Engine::Ref<Engine::Button>& b, void (HWRiver::*fn)()) {
        if (Engine::Button* button = b.Get()) button->onClick += Engine::Delegate<>(this, fn);
    };
    // The close button gets two handlers. Hide also runs after OnGo, so the "close" event sits in
    // its own method and is sent for this button only.
    bind(_btnClose, &HWRiver::Hide);
    bind(_btnClose, &HWRiver::Close);
    bind(_btnGo, &HWRiver::OnGo);
    bind(_btnBuySpeed, &HWRiver::OnBuySpeed);
    bind(_btnLeft, &HWRiver::OnLeft);
    bind(_btnRight, &HWRiver::OnRight);
}

ObstacleSpawner* HWRiver::Spawner() const {
    ObstacleView* view = _ov.Get();
    return view ? view->gameObject().GetComponent<ObstacleSpawner>() : nullptr;
}

void HWRiver::Init(const ObjectArrayPtr& param) {
    if (param && param->size() > 1)
        if (const auto* view = std::any_cast<Engine::Ref<ObstacleView>>(&(*param)[1])) _ov = *view;
    // Needs _ov from the lines above, since GetActive goes through it. Starts at the highest
    // allowed number: 5 free heroes give 3, 2 give 2, and 0 gives 0, which disables Go and the
    // speed button.
    _heroCount = std::min(static_cast<int>(GetActive().size()), 3);
    UpdateUI();
}

// Heroes on their way home are left out. The result is empty when the spawner has no target, so
// nobody can be sent then.
std::vector<HeroView*> HWRiver::GetActive() const {
    std::vector<HeroView*> free;
    const ObstacleSpawner* spawner = Spawner();
    if (!spawner || !spawner->Target()) return free;
    for (HeroView* hero : spawner->GetActive())
        if (!hero->IsGoingHome()) free.push_back(hero);
    return free;
}

void HWRiver::UpdateUI() {
    const int available = static_cast<int>(GetActive().size());
    if (Engine::TextLabel* l = _labelHeroesCounter.Get()) l->SetText(std::to_string(_heroCount));
    const Saver* saver = Game::Data::saver;
    // Only a text; no timer is set here. On level 0 it is "15s" whatever the count; otherwise 3
    // heroes read "2m", 2 read "4m", and 1 or 0 read "6m".
    if (Engine::TextLabel* t = _timer.Get())
        t->SetText(saver && saver->level == 0 ? "15s" : _heroCount == 3 ? "2m" : _heroCount == 2 ? "4m" : "6m");
    SetButton(_btnLeft, _heroCount > 1);
    SetButton(_btnRight, _heroCount < available && _heroCount < 3);
    SetButton(_btnGo, _heroCount > 0);
    SetButton(_btnBuySpeed, _heroCount > 0);
}

void HWRiver::OnLeft() {
    if (_heroCount > 1) --_heroCount;
    UpdateUI();
}

void HWRiver::OnRight() {
    // The same bounds as the button state in UpdateUI: no more than the free heroes and no more
    // than 3.
    if (_heroCount < static_cast<int>(GetActive().size()) && _heroCount <= 2) ++_heroCount;
    UpdateUI();
}

void HWRiver::OnGo() {
    ObstacleSpawner* spawner = Spawner();
    MonsterView* target = spawner ? spawner->Target() : nullptr;
    if (target && target->Fighters()) {
        const std::vector<HeroView*> free = GetActive();
        // The earlier fighters are released before the list is refilled, so the new choice
        // replaces them: 3 before and 2 chosen leaves 2, not 5.
        for (const auto& fighter : *target->Fighters())
            if (Engine::GameObject* go = fighter.Get()) TeamController::SendToPatrol(*go);
        target->Fighters()->clear();
        // The second bound covers heroes who became unavailable since the count was chosen: with
        // _heroCount 3 and 2 free, two are sent.
        for (int i = 0; i < _heroCount && i < static_cast<int>(free.size()); ++i) {
            target->Fighters()->emplace_back(&free[static_cast<size_t>(i)]->gameObject());
            TeamController::SendToPatrol(free[static_cast<size_t>(i)]->gameObject());
        }
        // Keeps a target from being listed twice when heroes are sent to it again.
        if (!TeamController::InMarks(target))
            TeamController::Marks().push_back({target, Engine::Ref<Engine::Component>(target)});
    }
    // Outside the block, so the window closes even if the target is gone.
    Hide();
}

void HWRiver::OnBuySpeed() {
    ObstacleSpawner* spawner = Spawner();
    Saver* saver = Game::Data::saver;
    // A multiplier of 2 or more skips the payment, and the tap then acts like a plain Go.
    if (spawner && saver && spawner->mult < 2) {
        if (saver->hard < kSpeedPrice) {
            if (::UIHandler* host = UIHandler())
                if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
            if (Engine::TextLabel* l = _refused.Get()) l->gameObject().SetActive(true);
            EventManager::TriggerEvent("noMoney", &gameObject(), "");
            // Leaves before OnGo: no hero is sent and the window stays open with the refusal text
            // showing.
            return;
        }
        spawner->mult = ObstacleSpawner::kBoughtSpeed;
        // Just one branch runs, so the price isn't taken twice; the direct subtraction is the
        // fallback when no ShowDamage exists.
        if (ShowDamage* show = ShowDamage::instance())
            show->AddHard(-kSpeedPrice);
        else
            saver->hard -= kSpeedPrice;
        AnalyticsMediatorManager::SpendHard("River", kSpeedPrice, CurrencyType::hard, "Obstacle", saver->hard);
    }
    OnGo();
}

void HWRiver::Close() { EventManager::TriggerEvent("close", &gameObject(), ""); }

void HWRiver::OnTimerEnd() {
    ObstacleView* view = _ov.Get();
    Saver* saver = Game::Data::saver;
    if (!view || !saver) return;
    // Saved before RemoveObstacle, because the value is read from the view being removed.
    saver->obstacles.emplace_back(view->Obstacle);
    AnalyticsMediatorManager::Progress("tree");
    view->RemoveObstacle();
    if (LevelBuilder::IsBossLevel()) ObstacleSpawner::PayReward();
}

// All these events carry the same flag, including the one whose name ends in HIDE: false goes out
// when the window opens, true when it closes.
void HWRiver::SendHud(bool show) {
    for (HEvent e :
         {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(show));
}

void HWRiver::Show() {
    Widget::Show();
    SendHud(false);
}

void HWRiver::Hide() {
    // OnGo and the close button can both get here; without the flag the HUD events and the
    // destruction would be requested again.
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    SendHud(true);
    DestroyAfterClose();
}
