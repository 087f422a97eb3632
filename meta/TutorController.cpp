/*
 * Leads a new player along a chain of progress flags kept in the save, one hook call at a time.
 * FillHooks gives the castle, hut and item hook tables closures that call the step methods below.
 * A step typically returns at once unless an earlier flag is set and its own is clear, then swaps
 * hands and hint boxes and sets its flag. Hands and boxes live only as long as the scene, so Start
 * runs ResumeHints to bring some of them back from the flags. Update covers what no hook
 * announces: reaching the coin threshold and a window covering the hints.
 */
#include "meta/TutorController.h"

#include "battle/DefendersSpawner.h"
#include "battle/HutHooks.h"
#include "castle/CastleCoinsView.h"
#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/HWBuildingInfo.h"
#include "castle/HWKingdom.h"
#include "castle/HWRayalBuilding.h"
#include "castle/HWRiver.h"
#include "castle/RebuildView.h"
#include "castle/RoyalBuilding.h"
#include "heroes/HWTrainingHeroAndChangeClass.h"
#include "heroes/HWUnitInfo.h"
#include "items/ItemTutorialHooks.h"
#include "meta/HPShop.h"
#include "meta/HPWheelOfFortune.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <limits>

namespace {

// Compared with the save's soft balance in Update: at 29 nothing happens, at 30 the castle-button
// hand appears, provided spendXp is set.
constexpr int kCastleButtonCoins = 30;
// Local to the monster the hand is parented to, so the hand moves along with it.
constexpr Engine::Vector3 kMonsterHandPos{0, 0.35f, 0};
// Taken off the ruin's world y: a ruin at y 2 gets its hand at 1.5.
constexpr float kRebuildHandDrop = 0.5f;
// A fixed offset from the cell's anchor, used in place of the edge position PointAt works out from
// a target's size.
constexpr Engine::Vector2 kInventoryHandPos{10, 30};
constexpr float kSmallHand = 0.6f;
// A share of the target's width counted from its left edge, so 0.8 lies 0.3 of the width right of
// the middle.
constexpr float kEdgeAcross = 0.8f;

// True when at least one of the two buttons is switched on and its inner button accepts clicks. A
// missing button is passed over, so a window with neither counts as not buyable and keeps its
// close button in ClickCastleButton.
bool CanBuy(const HWRayalBuilding& window) {
    for (const Engine::Ref<HButton>* ref : {&window._btnBuild, &window._btnUpgrade})
        if (const HButton* button = ref->Get(); button && button->gameObject().activeSelf())
            if (const Engine::Button* b = button->_button.Get(); b && b->interactable()) return true;
    return false;
}

}  // namespace

// Read anew on each call and possibly null, which is why the steps check the result before they
// touch a flag.
Saver* TutorController::Save() { return Game::Data::saver; }

// An empty reference is skipped, so a step still advances in a scene that lacks one of the hands
// or boxes.
void TutorController::SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

// The reference is emptied here, whenever the engine carries out the destroy, so a caller can
// store a new hand in it straight away and a second call does nothing.
void TutorController::DestroyHand(Engine::Ref<Engine::GameObject>& hand) {
    if (Engine::GameObject* g = hand.Get()) Engine::Object::Destroy(g);
    hand.Reset();
}

Engine::GameObject* TutorController::PointAt(Engine::Transform& target, float scale) const {
    // The finger on the lower edge, right of the middle, so the hand covers
    // little of what it points at.
    float x = 0, y = 0;
    // A target without a RectTransform leaves both offsets at 0, which puts the hand at the
    // target's anchor.
    if (const auto* rect = target.gameObject().GetComponent<Engine::RectTransform>()) {
        // For a target of 200 by 80, x is 200 * (0.8 - 0.5) = 60 and y is -80 / 2 = -40: on the
        // lower edge, 60 right of the middle.
        const Engine::Vector2 size = rect->Size();  // the hand is anchored at the middle
        x = size.x * (kEdgeAcross - 0.5f);
        y = -size.y / 2;
    }
    return MakeHand(target, x, y, scale);
}

// Gives null without a current runtime or when the template yields no copy. Callers store the
// result in a reference either way, and an empty one is harmless to SetActive and DestroyHand.
Engine::GameObject* TutorController::MakeHand(Engine::Transform& parent, float x, float y, float scale) const {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    Engine::GameObject* hand = Engine::Runtime::Current().Instantiate(handTemplate, &parent);
    if (!hand) return nullptr;
    // Position and scale are set before the copy is switched on, so it is not shown at the
    // template's own place first.
    Engine::RectTransform::Of(*hand).SetAnchoredPosition({x, y});
    hand->transform().SetLocalScale({scale, scale, 1});
    hand->SetActive(true);
    return hand;
}

// With includeInactive false the box must already be switched on, or its label is not found and
// the old text stays. Callers that write the text before showing the box therefore pass true.
void TutorController::SetHintText(Engine::GameObject* box, const std::string& text, bool includeInactive) {
    if (!box) return;
    if (auto* label = box->GetComponentInChildren<Engine::TextLabel>(includeInactive)) label->SetText(text);
}

// Needed because textEquipButton serves two hints, equipping and levelling up: being visible does
// not tell which of them is up.
bool TutorController::ShowsText(const Engine::GameObject* box, const std::string& text) {
    if (!box || !box->activeInHierarchy()) return false;
    const auto* label = box->GetComponentInChildren<Engine::TextLabel>();
    return label && label->text() == text;
}

::UIHandler* TutorController::Host() const {
    // The search result is not stored, so with uiHandler unset each call searches the scene again,
    // and HintsCovered calls this every frame once `hints` is set.
    if (::UIHandler* h = uiHandler.Get()) return h;
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().FindObjectOfType<::UIHandler>() : nullptr;
}

// Stricter than HintsCovered: a stacked window of whatever kind counts, the castle screen
// included. Without a host the screen counts as free, so the routines waiting on this do not wait
// forever.
bool TutorController::ScreenBusy() const {
    const ::UIHandler* h = Host();
    return h && (h->StackWidget().Count() > 0 || h->IsShowPanelShop || h->IsShowPanelQuests);
}

bool TutorController::HintsCovered() const {
    const ::UIHandler* h = Host();
    if (!h) return false;
    if (h->IsShowPanelQuests) return true;
    if (const HPShop* shop = h->GetPanel<HPShop>(); shop && shop->IsOpen()) return true;
    // The wheel stops counting once isClosing is set, so the hints can return before it is gone.
    if (const auto* wheel = h->GetPanel<HPWheelOfFortune>(); wheel && !wheel->isClosing) return true;
    // The whole stack is searched, not just its top: one other window is enough to cover the
    // hints, even when the royal window is open as well.
    for (Widget* w : h->StackWidget().Items())
        if (!dynamic_cast<HWKingdom*>(w) && !dynamic_cast<HWRayalBuilding*>(w)) return true;
    // The hero card, the training and the obstacle window are not modal but
    // cover the field all the same.
    for (const auto& window : h->transform().Children())
        if (window->activeSelf() &&
            (window->GetComponent<HWUnitInfo>() || window->GetComponent<HWTrainingHeroAndChangeClass>() ||
             window->GetComponent<HWRiver>()))
            return true;
    return false;
}

DefendersSpawner* TutorController::FirstHut() const {
    // A wired hut is returned without the boss and living-unit checks below, so ClickUpgrade tests
    // LastUnit again itself.
    if (DefendersSpawner* hut = defendersSpawner.Get()) return hut;
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    const CastleView* castle = CastleView::instance();
    // Without a castle in the scene, distances are measured from the world origin.
    const Engine::Vector3 from = castle ? castle->transform().position() : Engine::Vector3{};
    DefendersSpawner* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (DefendersSpawner* hut : Engine::Runtime::Current().FindObjectsOfType<DefendersSpawner>()) {
        // The hand is parented to the hut's last unit, so a hut without one is of no use here.
        if (hut->spawnerName == "boss" || !hut->LastUnit()) continue;
        const Engine::Vector3 d = hut->transform().position() - from;
        // The squared distance is enough for comparing, and z is left out: an offset of (3, 4)
        // gives 25. On a tie the hut found first is kept.
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = hut;
        }
    }
    return best;
}

void TutorController::Awake() {
    // A controller that wakes while another is alive does not displace it.
    if (!s_instance.Get()) s_instance = this;
    FillHooks();
}

void TutorController::OnDestroy() {
    // Only the controller holding the slot empties it. The hook tables keep their closures, which
    // find their reference empty and do nothing.
    if (s_instance.Get() == this) s_instance.Reset();
}

// The hints of a step still running when the scene starts come back: the
// upgrade hint before the first castle upgrade, the fight hint until the
// monster window opened, the heroes-button hint of an unworn first item or
// of unspent mana.
void TutorController::Start() { StartCoroutine(ResumeHints()); }

// Once the windows of the level's start are closed.
Engine::Routine TutorController::ResumeHints() {
    // The first check comes a frame late, so windows opened during the scene's first frame are
    // already counted by ScreenBusy.
    co_await Engine::NextFrame{};
    while (ScreenBusy()) co_await Engine::NextFrame{};
    // Fetched after the wait, so the flags are read as they stand when the hints appear.
    const Saver* saver = Save();
    if (!saver) co_return;
    // This condition and the next exclude each other: a fresh save gets the upgrade hint, one with
    // clickUpgradeButton set gets the fight hint until ShowMosterWinButton is set.
    if (!saver->clickUpgradeButton) SetActive(textUpgradeButton, true);
    if (saver->clickUpgradeButton && !saver->ShowMosterWinButton) SetActive(textFightButton, true);
    // The heroes-button hint of an item not yet worn, else of mana not yet spent.
    const char* heroHint = nullptr;
    // Both hints share one hand and one box, so only one can be up and the item goes first: with
    // newItem set, pointItem clear and 40 xp, the equip text is shown.
    if (saver->newItem && !saver->pointItem && !saver->itemClick)
        heroHint = kEquipText;
    else if (saver->clickFightButton && !saver->spendXp && saver->xp > 0)
        heroHint = kLevelUpText;
    if (heroHint) {
        // The box is switched on before its text is set, because the label is looked up among
        // active children only.
        SetActive(handNewItem, true);
        SetActive(textEquipButton, true);
        SetHintText(textEquipButton.Get(), heroHint, false);
    }
}

void TutorController::FillHooks() {
    // The closures hold a reference instead of `this`, so a hook called after the controller is
    // gone does nothing. Hero-window steps such as ShowHandItem and UpgradeXp are not among the
    // hooks filled here.
    const Engine::Ref<TutorController> self(this);
    CastleHooks& castle = CastleHooks::Get();
    castle.tutorClickUpgrade = [self] {
        if (TutorController* t = self.Get()) t->ClickUpgrade();
    };
    castle.tutorGetCoins = [self] {
        if (TutorController* t = self.Get()) t->GetCoins();
    };
    castle.tutorRebuildMapShow = [self](RebuildView& view) {
        if (TutorController* t = self.Get()) t->RebuildMapShow(view);
    };
    castle.tutorClickBuildingInMenu = [self](const std::string& name, HWBuildingInfo& window) {
        if (TutorController* t = self.Get()) t->ClickBuildingInMenu(name, window);
    };
    castle.tutorClickKingdomButton = [self](RoyalBuilding& building) {
        if (TutorController* t = self.Get()) t->ClickKingdomButton(building);
    };
    castle.tutorClickCastleButton = [self](HWRayalBuilding& window) {
        if (TutorController* t = self.Get()) t->ClickCastleButton(window);
    };
    castle.tutorRebuildPopUpShow = [self] {
        if (TutorController* t = self.Get()) t->RebuildPopUpShow();
    };
    castle.tutorRebuildClick = [self](bool isMine) {
        if (TutorController* t = self.Get()) t->RebuildClick(isMine);
    };

    HutHooks& huts = HutHooks::Get();
    huts.showMonsterWindow = [self] {
        if (TutorController* t = self.Get()) t->ShowMonsterWindow();
    };
    // Only stores the hand. It has to arrive before showMonsterWindow, which switches it on and
    // then never runs its step again.
    huts.setFightHand = [self](Engine::GameObject* hand) {
        if (TutorController* t = self.Get()) t->handFightButton = hand;
    };
    huts.clickFight = [self] {
        if (TutorController* t = self.Get()) t->ClickFight();
    };

    ItemTutorialHooks& items = ItemTutorialHooks::Hooks();
    items.showHandItemInv = [self](Engine::GameObject* cell) {
        if (TutorController* t = self.Get(); t && cell) t->ShowHandItemInv(&cell->transform());
    };
    // A null button is passed on, unlike a null cell above, because ItemClick must complete the
    // item step even with nothing to point at.
    items.itemClick = [self](Engine::GameObject* button) {
        if (TutorController* t = self.Get()) t->ItemClick(button ? &button->transform() : nullptr);
    };
    items.itemEquip = [self] {
        if (TutorController* t = self.Get()) t->ItemEquip();
    };
}

// Serves two steps on successive castle upgrades: the first sends the player to fight, the second
// shows the income. With both flags set it returns false and changes nothing.
bool TutorController::ClickUpgrade() {
    Saver* saver = Save();
    if (!saver) return false;
    if (!saver->clickUpgradeButton) {
        SetActive(textUpgradeButton, false);
        if (DefendersSpawner* hut = FirstHut())
            if (Engine::GameObject* unit = hut->LastUnit(); unit && Engine::Runtime::HasCurrent()) {
                // Removed before the new copy is made, since overwriting the reference would leave
                // the old hand in the scene.
                DestroyHand(_handOnMonster);
                _handOnMonster = Engine::Runtime::Current().Instantiate(handPref, &unit->transform());
                if (Engine::GameObject* hand = _handOnMonster.Get()) {
                    hand->transform().SetLocalPosition(kMonsterHandPos);
                    hand->SetActive(true);
                }
            }
        // Outside the search for a monster, so the hint, flag and report come even if no hut has a
        // unit to point at.
        SetActive(textFightButton, true);
        saver->clickUpgradeButton = true;
        AnalyticsMediatorManager::Tutor(3, "upgrade");
        return true;
    }
    if (!saver->firstUpgradeButton) {
        if (::UIHandler* h = Host())
            for (Widget* w : h->StackWidget().Items())
                if (auto* royal = dynamic_cast<HWRayalBuilding*>(w)) royal->Hide();
        SetActive(textWaitButton, false);
        SetActive(textUpgradeButton, false);
        saver->firstUpgradeButton = true;
        if (Engine::Runtime::HasCurrent())
            if (auto* coins = Engine::Runtime::Current().FindObjectOfType<CastleCoinsView>())
                if (Engine::GameObject* hand = coins->coinHand()) hand->SetActive(true);
        // The box may still hold another step's text and was hidden above, so the label is
        // searched among inactive children too.
        SetHintText(textWaitButton.Get(), kIncomeText, true);
        SetActive(textWaitButton, true);
        return true;
    }
    return false;
}

void TutorController::ShowMonsterWindow() {
    Saver* saver = Save();
    // ClickFight relies on the flag set at the end here, so a fight started without this step does
    // not count.
    if (!saver || !saver->clickUpgradeButton || saver->ShowMosterWinButton) return;
    DestroyHand(_handOnMonster);
    SetActive(handFightButton, true);
    SetActive(textFightButton, false);
    saver->ShowMosterWinButton = true;
}

void TutorController::ClickFight() {
    Saver* saver = Save();
    if (!saver || !saver->ShowMosterWinButton || saver->clickFightButton) return;
    DestroyHand(_handOnMonster);
    SetActive(handFightButton, false);
    saver->clickFightButton = true;
    AnalyticsMediatorManager::Tutor(4, "fight");
}

// Sets no flag itself: newItem is set only once the routine really shows the hint, so a game
// closed during the wait can still give it later.
void TutorController::NewItem() {
    const Saver* saver = Save();
    if (!saver || !saver->clickFightButton || saver->newItem) return;
    StartCoroutine(NewItemRoutine());
}

Engine::Routine TutorController::NewItemRoutine() {
    co_await Engine::NextFrame{};
    while (ScreenBusy()) co_await Engine::NextFrame{};
    Saver* saver = Save();
    // Checked again because the wait can span many frames, in which the player may have finished
    // the item step.
    if (!saver || saver->itemClick) co_return;
    SetActive(handNewItem, true);
    saver->newItem = true;
    SetActive(textEquipButton, true);
    SetHintText(textEquipButton.Get(), kEquipText, false);
}

// Reuses the item hint's hand and box with another text. It sets no flag and does not look at xp,
// so it can run repeatedly until UpgradeClick sets spendXp.
void TutorController::NewXP() {
    const Saver* saver = Save();
    if (!saver || !saver->clickFightButton || saver->spendXp) return;
    SetActive(handNewItem, true);
    SetActive(textEquipButton, true);
    SetHintText(textEquipButton.Get(), kLevelUpText, false);
}

void TutorController::ShowHandItem(Engine::Transform* slot) {
    Saver* saver = Save();
    if (!saver || !saver->newItem || saver->pointItem || !slot) return;
    SetActive(handNewItem, false);
    DestroyHand(handPointItem);
    handPointItem = PointAt(*slot, 1);
    slot->SetAsLastSibling();  // drawn over the equipment slots beside it
    SetActive(textEquipButton, false);
    saver->pointItem = true;
}

// Sets no flag, so it may be called for one cell after another. The hand moves to the latest, and
// ItemClick ends the step.
void TutorController::ShowHandItemInv(Engine::Transform* cell) {
    const Saver* saver = Save();
    if (!saver || !saver->pointItem || saver->itemClick || !cell) return;
    DestroyHand(handPointItemInv);
    handPointItemInv = MakeHand(*cell, kInventoryHandPos.x, kInventoryHandPos.y, kSmallHand);
}

void TutorController::ItemClick(Engine::Transform* equipButton) {
    Saver* saver = Save();
    if (!saver || saver->itemClick) return;
    if (saver->pointItem) {
        SetActive(handPointItem, false);
        DestroyHand(handPointItemInv);
        saver->itemClick = true;
        DestroyHand(_handOnEquip);
        // The flag is already set above, so a missing button costs only the hand, not the step.
        if (equipButton) _handOnEquip = PointAt(*equipButton, 1);
    } else {
        // The earlier item steps were skipped: the item step still counts.
        saver->itemClick = saver->pointItem = saver->newItem = true;
        // A new-item hint still up would wait for a step that is done now.
        if (ShowsText(textEquipButton.Get(), kEquipText)) {
            SetActive(handNewItem, false);
            SetActive(textEquipButton, false);
        }
    }
    // Reached from both branches, and the itemClick check at the top keeps it to one report per
    // save.
    AnalyticsMediatorManager::Tutor(5, "item");
}

void TutorController::ItemEquip() { DestroyHand(_handOnEquip); }

// Needs mana to spend, but leaves spendXp alone: closing the window without levelling up lets the
// hand come back next time.
void TutorController::UpgradeXp(Engine::Transform* button) {
    const Saver* saver = Save();
    if (!saver || saver->xp <= 0 || !saver->clickFightButton || saver->spendXp || !button) return;
    SetActive(handNewItem, false);
    DestroyHand(UpgradeWindowItem);
    UpgradeWindowItem = PointAt(*button, kSmallHand);
    SetActive(textEquipButton, false);
}

void TutorController::UpgradeClick() {
    Saver* saver = Save();
    if (!saver || !saver->clickFightButton || saver->spendXp) return;
    DestroyHand(UpgradeWindowItem);
    saver->spendXp = true;
}

void TutorController::Update() {
    // Fades the whole group instead of switching boxes off, so each box keeps the active state
    // that the steps set and ShowsText reads.
    if (Engine::CanvasGroup* group = hints.Get()) group->alpha = HintsCovered() ? 0.f : 1.f;
    Saver* saver = Save();
    // The last flag is set below, so this part runs in a single frame per save, the first with
    // spendXp set and 30 coins.
    if (!saver || !saver->spendXp || saver->soft < kCastleButtonCoins || saver->showHandCastleButton) return;
    SetActive(handCastleButton, true);
    SetActive(textWaitButton, false);
    SetActive(handCoinButton, false);
    saver->showHandCastleButton = true;
    AnalyticsMediatorManager::Tutor(2, "get coins");
}

// Leaves clickCastleButton clear, so the hand and text come again each time until the royal window
// is opened.
void TutorController::ClickKingdomButton(RoyalBuilding& building) {
    const Saver* saver = Save();
    if (!saver || !saver->showHandCastleButton || saver->clickCastleButton) return;
    SetActive(handCastleButton, false);
    DestroyHand(handObBuildingKingdom);
    handObBuildingKingdom = PointAt(building.transform(), 1);
    SetHintText(textWaitButton.Get(), kKingdomText, true);
    SetActive(textWaitButton, true);
}

void TutorController::ClickCastleButton(HWRayalBuilding& window) {
    Saver* saver = Save();
    if (!saver || !saver->showHandCastleButton || saver->clickCastleButton) return;
    // Repeated from ClickKingdomButton, since the royal window may be reached without that step
    // having run.
    SetActive(handCastleButton, false);
    if (Engine::GameObject* hand = window.handUpgradeButton()) hand->SetActive(true);
    // The way out goes only while the upgrade can be bought: a player short of
    // coins would be shut in the window.
    if (Engine::Button* close = window.btnClose(); close && CanBuy(window)) close->gameObject().SetActive(false);
    DestroyHand(handObBuildingKingdom);
    SetActive(textWaitButton, false);
    // Stays up until the next castle upgrade, when the second half of ClickUpgrade hides it.
    SetActive(textUpgradeButton, true);
    saver->clickCastleButton = true;
}

void TutorController::GetCoins() { SetActive(textWaitButton, false); }

void TutorController::ClickBuildingInMenu(const std::string& name, HWBuildingInfo& /*window*/) {
    if (name == "Barracks") DestroyHand(handBarracks);
}

void TutorController::RebuildMapShow(RebuildView& view) {
    const Saver* saver = Save();
    // rebuildMapShow belongs to the controller, not the save: one ruin per scene gets the hand,
    // and a later scene can show it again until rebuildClick is set.
    if (!saver || !saver->itemClick || saver->rebuildClick || rebuildMapShow || !Engine::Runtime::HasCurrent()) return;
    DestroyHand(_handOnRebuild);
    _handOnRebuild = Engine::Runtime::Current().Instantiate(handPref, &view.transform());
    if (Engine::GameObject* hand = _handOnRebuild.Get()) {
        const Engine::Vector3 at = view.transform().position();
        // Set in world space after parenting, so the ruin's own scale or rotation does not change
        // the drop: a ruin at (1, 2, 0) gives (1, 1.5, 0).
        hand->transform().SetPosition({at.x, at.y - kRebuildHandDrop, at.z});
        hand->SetActive(true);
    }
    SetHintText(textWaitButton.Get(), kRebuildText, true);
    SetActive(textWaitButton, true);
    rebuildMapShow = true;
}

void TutorController::RebuildPopUpShow() {
    const Saver* saver = Save();
    if (!saver || !saver->itemClick || saver->rebuildClick || !rebuildMapShow) return;
    // Only the text goes; the hand stays on the ruin until RebuildClick, in case the player closes
    // the popup without rebuilding.
    SetActive(textWaitButton, false);
}

void TutorController::RebuildClick(bool /*isMine*/) {
    Saver* saver = Save();
    // rebuildMapShow is not asked for, so a rebuild made without the hint completes the step too.
    if (!saver || !saver->itemClick || saver->rebuildClick) return;
    DestroyHand(_handOnRebuild);
    saver->rebuildClick = true;
    AnalyticsMediatorManager::Tutor(6, "rebuild");
}

void TutorController::MergeClick() {
    Saver* saver = Save();
    // A merge made before the rebuild step is ignored and leaves the flag clear for a later one.
    if (!saver || !saver->rebuildClick || saver->merge) return;
    saver->merge = true;
    AnalyticsMediatorManager::Tutor(7, "merge");
}

void TutorController::MergeMapShow() {
    const Saver* saver = Save();
    // Like rebuildMapShow, the mergeMapShow flag lasts for the scene only, so the hand is switched
    // on here at most once per controller.
    if (!saver || saver->merge || mergeMapShow) return;
    SetActive(handCastleButton, true);
    mergeMapShow = true;
}
