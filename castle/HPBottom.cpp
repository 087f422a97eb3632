/*
 * Drives the bottom bar: taps open windows by name through the UI host, while Update refreshes the
 * buttons from the save. Castle and Battle begin a swap by locking the tapped button and raising
 * _switching; after a delay SwitchDone lowers the flag and lets FollowKingdom set both buttons
 * from what is really on screen. Awake subscribes to the bottom-panel event and OnDestroy removes
 * the same handler. Where the host, the save or a button is missing, the step that needs it is
 * skipped.
 */
#include "castle/HPBottom.h"

#include "battle/LevelBuilder.h"
#include "castle/CastleButton.h"
#include "castle/HWKingdom.h"
#include "castle/ShowDamage.h"
#include "heroes/SpawnPoint.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

// Wait between a tap on the castle or battle button and the change from one button to the other.
constexpr float kSwitchSeconds = 0.28f;
// How long the bar stays away when a hide event arrives with IsPlayMenu set.
constexpr float kPlayMenuHide = 0.87f;
constexpr int kMarkEvery = 9;  // the hero mark is refreshed on every 10th frame
constexpr Engine::Vector2 kHandPos{-29, 103};
constexpr Engine::Vector3 kHandScale{1.3f, 1.3f, 0};
// The training school: the castle core maps "School" onto the barracks.
constexpr std::string_view kSchoolSlot = "Barracks";
constexpr const char* kNoSchoolMessage = "Build\nbarracks";

// The slot's presence is enough; its level is not looked at.
bool HasSchool() {
    const Saver* saver = Game::Data::saver;
    return saver && std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                [](const SavedSlot& s) { return s.name == kSchoolSlot; });
}

bool SpendXp() {
    const Saver* saver = Game::Data::saver;
    return saver && saver->spendXp;
}

ObjectArrayPtr Args(ObjectArray args) { return std::make_shared<ObjectArray>(std::move(args)); }

}  // namespace

Engine::CanvasGroup* HPBottom::Group(Engine::Button* button) {
    return button ? button->GetComponent<Engine::CanvasGroup>() : nullptr;
}

HButton* HPBottom::CastleHButton() const { return _btnCastle ? _btnCastle->GetComponent<HButton>() : nullptr; }

HButton* HPBottom::TrainHButton() const { return _btnTrain ? _btnTrain->GetComponent<HButton>() : nullptr; }

// Reads the battle button's group instead of a flag. It is therefore false during a swap in either
// direction: Castle leaves that group off until SwitchDone, and Battle turns it off at once.
bool HPBottom::IsKingdom() const {
    const Engine::CanvasGroup* group = Group(_btnBattle.Get());
    return group && group->interactable;
}

void HPBottom::Awake() {
    s_instance = this;
    Widget::Awake();
    auto attach = [this](const Engine::Ref<Engine::Button>& button, void (HPBottom::*handler)()) {
        if (Engine::Button* b = button.Get()) b->onClick += Engine::Delegate<>(this, handler);
    };
    // Only these four are attached here. BuildHPBottom attaches shop, items and quests itself, so
    // adding one of those here as well would run its handler twice per tap.
    attach(_btnHeroes, &HPBottom::Heroes);
    attach(_btnCastle, &HPBottom::Castle);
    attach(_btnBattle, &HPBottom::Battle);
    attach(_btnTrain, &HPBottom::Train);
    Dispatcher::OnBottomPanelShowHide += Dispatcher::OneArgHandler(this, &HPBottom::ShowHideButtons);
}

void HPBottom::OnDestroy() {
    Dispatcher::OnBottomPanelShowHide -= Dispatcher::OneArgHandler(this, &HPBottom::ShowHideButtons);
    // A newer bar may have taken over the instance; only the current holder clears it.
    if (s_instance.Get() == this) s_instance.Reset();
}

void HPBottom::Start() {
    Show();
    // A picked-up item's icon flies to the heroes button.
    if (ShowDamage* show = ShowDamage::instance())
        if (const Engine::Button* heroes = _btnHeroes.Get()) show->_heroButton = &heroes->gameObject();
    if (Saver* saver = Game::Data::saver) {
        saver->UpdateEquipBool();
        saver->UpdateUpgradeBool();
    }
    // A scene without a LevelBuilder counts as an ordinary level and gets the common buttons.
    const LevelBuilder* level = LevelBuilder::instance.Get();
    const bool boss = level && level->boss;
    if (Engine::GameObject* common = _buttonsCommon.Get()) common->SetActive(!boss);
    if (Engine::GameObject* bossSet = _buttonsBoss.Get()) bossSet->SetActive(boss);
}

void HPBottom::Update() {
    const bool spendXp = SpendXp();
    if (HButton* castle = CastleHButton())
        castle->ChangeState(spendXp ? ButtonState::NORMAL : ButtonState::DISABLED, false);
    // The arrow also needs spendXp, because without it the castle button it points at is disabled.
    if (Engine::GameObject* arrow = _arrowCastle.Get()) arrow->SetActive(CastleButton::HasMoney && spendXp);
    const bool school = HasSchool();
    HButton* train = TrainHButton();
    // The first update sets the training button for either case. Later ones act only on the change
    // from no barracks to barracks, so the message is not set again on every frame. Should the
    // slot disappear, the button keeps its look and Train refuses the tap.
    if (!init) {
        if (train && !school) {
            train->SetShowMessage(kNoSchoolMessage);
            train->ChangeState(ButtonState::DISABLED, true);
        } else if (train) {
            train->ChangeState(ButtonState::NORMAL, false);
        }
        canTrainPrev = school;
        init = true;
    } else {
        if (school && !canTrainPrev && train) {
            train->TurnOffMessage();
            train->ChangeState(ButtonState::NORMAL, false);
        }
        canTrainPrev = school;
    }
    UpdateMarkHeroes();
}

void HPBottom::UpdateMarkHeroes() {
    // Ticks 1 to 9 return here; the 10th goes on and restarts the count.
    if (++_tick <= kMarkEvery) return;
    _tick = 0;
    const Saver* saver = Game::Data::saver;
    if (Engine::GameObject* mark = _markHeroes.Get()) mark->SetActive(saver && saver->CanEquip());
}

void HPBottom::Shop() {
    if (::UIHandler* host = UIHandler())
        if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
}

void HPBottom::Heroes() {
    const SpawnPoint* factory = SpawnPoint::instance;
    if (!factory || factory->Count() <= 0) return;
    if (::UIHandler* host = UIHandler()) host->CreateWindowNamed("HWUnitInfo", Args({std::any()}));
}

void HPBottom::Castle() {
    // Locked at once, so a second tap during the wait cannot open another castle screen.
    if (Engine::CanvasGroup* group = Group(_btnCastle.Get())) group->interactable = false;
    // Raised before the window is created: a FollowKingdom call caused by the opening then returns
    // early and does not swap the buttons ahead of the delay.
    _switching = true;
    if (::UIHandler* host = UIHandler()) host->CreateWindowNamed("HWKingdom", Args({std::string("Castle")}));
    // The castle screen lies under the bar, whose battle button leads back.
    transform().SetAsLastSibling();
    StartCoroutine(Delay(kSwitchSeconds, [this] { SwitchDone(true); }));
}

void HPBottom::Battle() {
    if (Engine::CanvasGroup* group = Group(_btnBattle.Get())) group->interactable = false;
    _switching = true;
    // The castle screen's overlay, when one is open, goes.
    if (::UIHandler* host = UIHandler()) {
        const Engine::Transform& windows = host->transform();
        for (int i = 0; i < windows.childCount(); ++i) {
            Engine::GameObject& child = windows.GetChild(i)->gameObject();
            // Matches anywhere in the name, so an object whose name carries extra text is found
            // too.
            if (child.Name().find("HWKingdom") == std::string::npos) continue;
            if (auto* overlay = child.GetComponent<Widget>()) {
                overlay->Hide();
                // Only the first match is hidden, and the loop ends before it could walk a child
                // list changed by Hide.
                break;
            }
        }
    }
    StartCoroutine(Delay(kSwitchSeconds, [this] { SwitchDone(false); }));
}

void HPBottom::SwitchDone(bool kingdom) {
    // Lowered first, since FollowKingdom returns at once while it is set and the buttons would
    // stay as the tap left them.
    _switching = false;
    // The castle screen may have been closed during the switch.
    FollowKingdom(kingdom && KingdomShown());
}

bool HPBottom::KingdomShown() const {
    const ::UIHandler* host = UIHandler();
    if (!host) return false;
    const Engine::Transform& windows = host->transform();
    for (int i = 0; i < windows.childCount(); ++i) {
        Engine::GameObject& child = windows.GetChild(i)->gameObject();
        if (child.Name().find("HWKingdom") == std::string::npos) continue;
        const auto* kingdom = child.GetComponent<HWKingdom>();
        // A match without the HWKingdom component counts as open. A closing one is passed over, so
        // that another, still open screen further on is found.
        if (!kingdom || !kingdom->IsClosing()) return true;
    }
    return false;
}

void HPBottom::FollowKingdom(bool kingdom) {
    if (_switching) return;
    if (kingdom) transform().SetAsLastSibling();
    Engine::Button* castle = _btnCastle.Get();
    Engine::Button* battle = _btnBattle.Get();
    if (castle) Interactive(*castle, !kingdom);
    if (battle) Interactive(*battle, kingdom);
}

void HPBottom::Items() {
    // One argument fewer than CastleWindowsCommon::OpenForge, whose extra true at index 3 asks for
    // the forge page.
    if (::UIHandler* host = UIHandler())
        host->CreateWindowNamed("HWInventory", Args({std::any(), std::any(), std::any(0)}));
}

void HPBottom::Train() {
    // Checked again here, so a tap does nothing without barracks whatever state the button shows.
    if (!HasSchool()) return;
    if (::UIHandler* host = UIHandler())
        host->CreateWindowNamed("HWTrainingHeroAndChangeClass", Args({std::string("Warrior")}));
}

void HPBottom::Quests() {
    // Recorded on every tap, even when there is no quests panel to show.
    Engine::PlayerPrefs::SetInt("ClickTicketQuest", 1);
    if (::UIHandler* host = UIHandler())
        if (Widget* quests = host->GetPanelNamed("HPQuests")) quests->Show();
}

void HPBottom::ShowHideButtons(const std::any& payload) {
    // The cast needs exactly a bool: a payload holding the int 1 gives null and ends in the error
    // below.
    const bool* show = std::any_cast<bool>(&payload);
    if (!show) {
        Engine::Log::Error("ShowHideButtons: the payload is not a bool", Name());
        return;
    }
    if (*show)
        Show();
    else if (IsPlayMenu)
        StartCoroutine(HideForAWhile());
    else
        Hide();
}

Engine::Routine HPBottom::HideForAWhile() {
    Hide();
    co_await Engine::WaitForSeconds{kPlayMenuHide};
    Show();
    // Cleared only after the bar is back, so a later hide event hides it until something shows it
    // again.
    IsPlayMenu = false;
}

void HPBottom::Interactive(Engine::Component& button, bool on) {
    auto* group = button.GetComponent<Engine::CanvasGroup>();
    if (!group) return;
    // The castle and battle buttons occupy the same place. The hidden one must give up raycasts as
    // well as its looks, or it could swallow taps meant for the other.
    group->alpha = on ? 1.0f : 0.0f;
    group->interactable = on;
    group->blocksRaycasts = on;
}

Engine::GameObject* HPBottom::TutorHand(Engine::Button* button, const std::string& handTemplate) {
    if (!button || !Engine::Runtime::HasCurrent()) return nullptr;
    Engine::GameObject* hand = Engine::Runtime::Current().Instantiate(handTemplate, &button->transform());
    if (!hand) return nullptr;
    Engine::RectTransform::Of(*hand).SetAnchoredPosition(kHandPos);
    hand->transform().SetLocalScale(kHandScale);
    hand->SetActive(true);
    return hand;
}

Engine::GameObject* HPBottom::TutorHandHeroes(const std::string& handTemplate) {
    return TutorHand(_btnHeroes.Get(), handTemplate);
}

Engine::GameObject* HPBottom::TutorHandCastle(const std::string& handTemplate) {
    return TutorHand(_btnCastle.Get(), handTemplate);
}

// Both parameters are taken by value, so they live in the coroutine and outlast the caller's
// temporaries during the wait.
Engine::Routine HPBottom::Delay(float seconds, std::function<void()> callback) {
    co_await Engine::WaitForSeconds{seconds};
    if (callback) callback();
}
