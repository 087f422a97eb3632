/*
 * Runs the top panel of the level screen by reacting to Dispatcher events and to its two "+"
 * buttons. Awake subscribes the handlers and OnDestroy removes them, while Start fills the window
 * list and gives the ticket its first look. Changes to the other group or to the start-screen flag
 * end in HideTicketBonusGameSpeed, which weighs the request against the level and that flag. A
 * currency event goes through AnimationPlay, which starts the Ffx coroutine unless a listed window
 * is present under the host.
 */
#include "castle/HPLevelInfo.h"

#include "battle/LevelBuilder.h"
#include "castle/VfxCurrencyType.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/ui/UIArmature.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/CategoryShopType.h"
#include "shell/ui/UIHandler.h"

#include <memory>

namespace {

constexpr float kFlySeconds = 1.2f;
constexpr float kPulseUp = 0.2f;
constexpr float kPulseDown = 0.225f;
constexpr float kPulseScale = 1.3f;
// Shorter than the 0.2 + 0.225 s pulse: the effect goes off 1.43 s after its start, while the
// counter settles at about 1.625 s.
constexpr float kAfterPulse = 0.23f;
constexpr const char* kFlyAnimation = "reward_fly";

// The pointer form of any_cast gives null instead of throwing, also for an empty payload or an
// int. The result points into the payload and lives only as long as it does.
const bool* AsBool(const std::any& payload, const char* handler, const std::string& context) {
    const bool* value = std::any_cast<bool>(&payload);
    if (!value) Engine::Log::Error(std::string(handler) + ": the payload is not a bool", context);
    return value;
}

}  // namespace

// Without a level builder the level counts as an ordinary one.
bool HPLevelInfo::BossLevel() {
    const LevelBuilder* level = LevelBuilder::instance.Get();
    return level && level->boss;
}

// Without a save this gives 0, which keeps the ticket hidden like the first levels do.
int HPLevelInfo::SavedLevel() {
    const Saver* saver = Game::Data::saver;
    return saver ? saver->level : 0;
}

// The button references must be set before the panel wakes: a missing one is skipped here and gets
// no handler later.
void HPLevelInfo::Awake() {
    Widget::Awake();
    Dispatcher::OnLevelInfoOtherGroupHide += Dispatcher::OneArgHandler(this, &HPLevelInfo::OtherGroupHide);
    Dispatcher::OnVfxCurrency += Dispatcher::OneArgHandler(this, &HPLevelInfo::AnimationPlay);
    Dispatcher::OnPanelWheelOfFortuneOpen += Dispatcher::NoArgHandler(this, &HPLevelInfo::ReactionWheelOfFortuneOpen);
    Dispatcher::OnPanelWheelOfFortuneClose += Dispatcher::NoArgHandler(this, &HPLevelInfo::ReactionWheelOfFortuneClose);
    Dispatcher::OnShowStart += Dispatcher::OneArgHandler(this, &HPLevelInfo::OnShowStart);
    if (Engine::Button* coin = _btnAddCoin.Get()) coin->onClick += Engine::Delegate<>(this, &HPLevelInfo::ShopShowCoin);
    if (Engine::Button* gems = _btnAddGems.Get()) gems->onClick += Engine::Delegate<>(this, &HPLevelInfo::ShopShowHard);
}

// The Dispatcher's events are static and outlive the panel, so a handler left behind would be
// called on a destroyed object. Keep this list matched to the subscriptions in Awake.
void HPLevelInfo::OnDestroy() {
    Dispatcher::OnLevelInfoOtherGroupHide -= Dispatcher::OneArgHandler(this, &HPLevelInfo::OtherGroupHide);
    Dispatcher::OnVfxCurrency -= Dispatcher::OneArgHandler(this, &HPLevelInfo::AnimationPlay);
    Dispatcher::OnPanelWheelOfFortuneOpen -= Dispatcher::NoArgHandler(this, &HPLevelInfo::ReactionWheelOfFortuneOpen);
    Dispatcher::OnPanelWheelOfFortuneClose -= Dispatcher::NoArgHandler(this, &HPLevelInfo::ReactionWheelOfFortuneClose);
    Dispatcher::OnShowStart -= Dispatcher::OneArgHandler(this, &HPLevelInfo::OnShowStart);
}

void HPLevelInfo::Start() {
    AddExceptions();
    // The ticket's own state and multiplier label come with the ticket, which
    // is not in the tree yet; its place gets its alpha here.
    if (!BossLevel() && SavedLevel() > 1) {
        // The ticket follows the other group; a missing group counts as hidden.
        const Engine::GameObject* other = _otherGroup.Get();
        HideTicketBonusGameSpeed(!(other && other->activeSelf()));
    }
}

// Assigns the whole list, so a second call adds no duplicates. The entries are parts of names, not
// full names: see HasExceptions.
void HPLevelInfo::AddExceptions() {
    _exceptions = {"HWInventory",        "HWRiver",          "HWBonusChest",      "HWBonusGems",
                   "HWBonusHealth",      "HWBuildingInfo",   "HWChestReward",     "HWDailyBonus",
                   "HWItemInfo",         "HWMonsterInfo",    "HWPauseMenu",       "HWShopChest",
                   "HWStartLevel",       "HWUnitInfo",       "HWWelcomeBack",     "HWBonusCastleBoost",
                   "HWBonusExtraIncome", "HWBonusMineBoost", "HWBonusMoveFaster", "HWReBildingInfo"};
}

// Passing false only asks for the ticket: the start screen, a boss level or a saved level below 2
// still keeps it unseen. Its object stays active throughout, and only the canvas group changes.
void HPLevelInfo::HideTicketBonusGameSpeed(bool isHide) {
    Engine::GameObject* ticket = _ticketBonusGameSpeed.Get();
    auto* group = ticket ? ticket->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (!group) return;
    const bool never = _isStartScreen || BossLevel() || SavedLevel() < 2;
    // At saved level 2, off the start screen and on an ordinary level, a false isHide gives 1; at
    // level 1 the same call gives 0.
    group->alpha = never || isHide ? 0.0f : 1.0f;
    // An unseen ticket takes no taps either.
    group->interactable = group->blocksRaycasts = group->alpha > 0;
}

// Despite the name, a true payload asks for the group to be shown and false hides it.
void HPLevelInfo::OtherGroupHide(const std::any& payload) {
    const bool* value = AsBool(payload, "OtherGroupHide", Name());
    if (!value) return;
    const ::UIHandler* host = UIHandler();
    // A closing window may send true while another is still open: with one left in the stack the
    // group stays hidden, and it takes another event after the last one closes. No host counts as
    // no open windows.
    const bool show = *value && (!host || host->StackWidget().Count() == 0);
    if (Engine::GameObject* other = _otherGroup.Get()) other->SetActive(show);
    const Engine::GameObject* other = _otherGroup.Get();
    HideTicketBonusGameSpeed(!(other && other->activeSelf()));
    // The counters stay visible and only stop taking taps.
    if (Engine::CanvasGroup* buttons = _btnsCanvasGroup.Get()) buttons->interactable = buttons->blocksRaycasts = show;
}

void HPLevelInfo::OnShowStart(const std::any& payload) {
    const bool* value = AsBool(payload, "OnShowStart", Name());
    if (!value) return;
    // Stored before the ticket is refreshed, because the refresh reads it.
    _isStartScreen = *value;
    const Engine::GameObject* other = _otherGroup.Get();
    HideTicketBonusGameSpeed(!(other && other->activeSelf()));
}

void HPLevelInfo::SetPlusButtons(bool on) {
    if (Engine::Button* coin = _btnAddCoin.Get()) coin->SetEnabled(on);
    if (Engine::Button* gems = _btnAddGems.Get()) gems->SetEnabled(on);
}

void HPLevelInfo::ReactionWheelOfFortuneOpen() {
    if (!_isStartScreen) return;
    if (Engine::GameObject* other = _otherGroup.Get()) other->SetActive(false);
    HideTicketBonusGameSpeed(true);
    SetPlusButtons(false);
}

// Asking for the ticket here does not reveal it, since the start-screen flag is still set; the
// group and the buttons do come back.
void HPLevelInfo::ReactionWheelOfFortuneClose() {
    if (!_isStartScreen) return;
    if (Engine::GameObject* other = _otherGroup.Get()) other->SetActive(true);
    HideTicketBonusGameSpeed(false);
    SetPlusButtons(true);
}

void HPLevelInfo::ShopShowCoin() {
    // The click is reported before the shop is looked up, so it is sent even when there is none to
    // show.
    EventManager::TriggerEvent("UserUiClick", nullptr, "");
    if (::UIHandler* host = UIHandler())
        if (Widget* shop = host->GetPanelNamed("HPShop"))
            shop->Show(std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::TIME_REWIND}));
}

void HPLevelInfo::ShopShowHard() {
    EventManager::TriggerEvent("UserUiClick", nullptr, "");
    if (::UIHandler* host = UIHandler())
        if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
}

// Looks for a listed name anywhere in the names of the host's direct children, so
// "HWUnitInfo(Clone)" matches and so does a longer name that contains an entry. Inactive children
// count too. Before Start the list is empty and nothing matches.
bool HPLevelInfo::HasExceptions() const {
    const ::UIHandler* host = UIHandler();
    if (!host) return false;
    const Engine::Transform& windows = host->transform();
    for (const std::string& name : _exceptions)
        for (int i = 0; i < windows.childCount(); ++i)
            if (windows.GetChild(i)->gameObject().Name().find(name) != std::string::npos) return true;
    return false;
}

void HPLevelInfo::AnimationPlay(const std::any& payload) {
    if (HasExceptions()) return;
    // A payload of another type is dropped without a log entry.
    const VfxCurrencyType* type = std::any_cast<VfxCurrencyType>(&payload);
    if (!type) return;
    if (*type == VfxCurrencyType::SOFT) StartCoroutine(Ffx(_vfxSoft, _labelSoft));
    if (*type == VfxCurrencyType::HARD) StartCoroutine(Ffx(_vfxHard, _labelHard));
}

// The references are taken by value, so the coroutine keeps its own copies across the waits. They
// are resolved again after each wait, because the objects may have been destroyed meanwhile.
Engine::Routine HPLevelInfo::Ffx(Engine::Ref<Engine::GameObject> effect, Engine::Ref<Engine::RectTransform> counter) {
    if (Engine::GameObject* go = effect.Get()) {
        go->SetActive(true);
        if (auto* figure = go->GetComponentInChildren<Engine::UIArmature>(true)) figure->Play(kFlyAnimation);
    }
    co_await Engine::WaitForSeconds{kFlySeconds};
    if (Engine::RectTransform* label = counter.Get()) {
        Engine::TweenPtr up = Engine::Tweens::Scale(label->transform(), kPulseScale, kPulseUp);
        up->SetEase(Engine::Ease::OutCirc);
        Engine::TweenPtr down = Engine::Tweens::Scale(label->transform(), 1.0f, kPulseDown);
        down->SetEase(Engine::Ease::OutQuad);
        // Run in sequence, the scale rises from 1 to 1.3 and only then returns; the end value is a
        // fixed 1, so repeated effects do not make the counter grow.
        Engine::SequencePtr pulse = Engine::Tweens::MakeSequence();
        pulse->Append(up).Append(down);
    }
    co_await Engine::WaitForSeconds{kAfterPulse};
    if (Engine::GameObject* go = effect.Get()) {
        if (auto* figure = go->GetComponentInChildren<Engine::UIArmature>(true)) figure->animation().Stop();
        go->SetActive(false);
    }
}
