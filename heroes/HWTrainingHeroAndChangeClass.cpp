/*
 * Runs a window with two tabs: one merges three placed heroes into one of a chosen class for
 * coins, the other changes a hero's class for gems. Init chooses the opening tab and Show starts
 * it; the tab coroutines switch the groups and rebuild the heads list, whose clicks lead to Add or
 * ClickChangeHero. _heroesOnPosition, the cells' free flags and _countFree describe the same three
 * places and must change together. An action pays, changes the hero records and plays timed
 * animations, while the other tab's button is locked.
 */
#include "heroes/HWTrainingHeroAndChangeClass.h"

#include "battle/DamageTaker.h"
#include "heroes/ClassPickers.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroMerge.h"
#include "heroes/HeroView.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/SpawnPoint.h"
#include "heroes/TeamController.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIArmature.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "shell/ui/CategoryShopType.h"
#include "shell/ui/DevKeys.h"
#include "shell/ui/HButton.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <memory>

namespace {

constexpr char kQuote = '"';

enum class Style { Grey, Yellow, Blue };

// Grey marks a locked button, Yellow an open action and Blue an open tab. The text is put in as it
// is, so markup inside it would take effect too.
std::string Caption(const std::string& text, Style style) {
    const std::string q(1, kQuote);
    const char* material = style == Style::Grey     ? "Grobold Atlas Material Gray Shadow"
                           : style == Style::Yellow ? "Grobold Atlas Material Yellow Shadow"
                                                    : "Grobold Atlas Material Blue Shadow";
    const char* colour = style == Style::Grey ? "4B4744" : style == Style::Yellow ? "81170F" : "0A3355";
    return "<font=" + q + "Grobold SDF" + q + " material=" + q + material + q + "><#" + colour + ">" + text +
           "</color></font>";
}

// The sprite index picks the icon behind the number. Callers pass one index for the open look and
// one for the locked look: 4 and 5 for coins, 6 and 7 for gems.
std::string Price(int price, int sprite) {
    return std::to_string(price) + "<sprite=\"icons_currency\" index=" + std::to_string(sprite) + ">";
}

void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get()) l->SetText(text);
}

void SetButton(const Engine::Ref<Engine::Button>& button, bool on) { HButton::SetAvailable(button.Get(), on); }

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

// A missing group, animator or controller is skipped, so callers can ask for a state without
// checking first.
void PlayState(const Engine::Ref<Engine::GameObject>& group, const char* state) {
    if (Engine::GameObject* g = group.Get())
        if (auto* a = g->GetComponent<Engine::Animator>(); a && a->HasController()) a->Play(state);
}

DamageTaker* TakerOf(HeroView& hero) { return hero.gameObject().GetComponentInChildren<DamageTaker>(true); }

bool Alive(HeroView* hero) { return HeroAlive(hero); }

// The preview under a cell's anchor; all of them, as one removed in this
// frame is still there until the frame ends.
void DestroyPreview(Engine::Transform* anchor) {
    if (!anchor) return;
    for (int i = anchor->childCount(); i-- > 0;) Engine::Object::Destroy(&anchor->GetChild(i)->gameObject());
}

}  // namespace

void HWTrainingHeroAndChangeClass::Awake() {
    Widget::Awake();
    // A button reference that is not set is skipped.
    auto bind = [this](const Engine::Ref<Engine::Button>& b, void (HWTrainingHeroAndChangeClass::*fn)()) {
        if (Engine::Button* button = b.Get()) button->onClick += Engine::Delegate<>(this, fn);
    };
    bind(_btnClose, &HWTrainingHeroAndChangeClass::Hide);
    bind(_btnToChangeClass, &HWTrainingHeroAndChangeClass::OnToChangeClass);
    bind(_btnUpgrade, &HWTrainingHeroAndChangeClass::OnUpgrade);
    bind(_btnChange, &HWTrainingHeroAndChangeClass::OnChange);
    bind(_btnToTraining, &HWTrainingHeroAndChangeClass::OnToTraining);
    if (ChangeHeroClassGroup* picker = _changeHeroClass.Get()) {
        picker->onSelectClass += Engine::Delegate<>(this, &HWTrainingHeroAndChangeClass::SelectChangeHero);
        picker->onButtonChangeInteractable +=
            Engine::Delegate<bool>(this, &HWTrainingHeroAndChangeClass::OnButtonChangeInteractable);
    }
    // Both actions start locked. These calls also write the first captions and prices, which the
    // builder leaves empty.
    UpgradeLook(false);
    ChangeLook(false);
    _isUpgradeHeroAvailable = false;
}

void HWTrainingHeroAndChangeClass::OnDestroy() {
    // The picker is a component of its own, so the window takes its handlers off the events that
    // would otherwise still point to it.
    if (ChangeHeroClassGroup* picker = _changeHeroClass.Get()) {
        picker->onSelectClass -= Engine::Delegate<>(this, &HWTrainingHeroAndChangeClass::SelectChangeHero);
        picker->onButtonChangeInteractable -=
            Engine::Delegate<bool>(this, &HWTrainingHeroAndChangeClass::OnButtonChangeInteractable);
    }
}

// Has to run before Show, which reads _isTraining to choose the first tab. No parameters mean the
// class-change tab; a non-empty list means training.
void HWTrainingHeroAndChangeClass::Init(const ObjectArrayPtr& param) {
    if (!param || param->empty()) {
        _isTraining = false;
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so a first
    // parameter that is not a string still opens training, with the class unchanged.
    if (const auto* name = std::any_cast<std::string>(&(*param)[0]))
        if (TrainingGroup* t = _training.Get()) t->SetByName(*name);
    SelectChangeHero();
    _isTraining = true;
}

void HWTrainingHeroAndChangeClass::Show() {
    Widget::Show();
    StartAnimationGroup();
}

void HWTrainingHeroAndChangeClass::StartAnimationGroup() {
    // The opening runs once per window object; a later Show does not restart the tab.
    if (_started) return;
    _started = true;
    if (_isTraining) {
        if (Engine::GameObject* g = _groupTraining.Get())
            if (auto* a = g->GetComponent<Engine::Animator>()) a->SetEnabled(true);
        StartCoroutine(TrainingTab(0.05f, false));
    } else {
        StartCoroutine(ChangeTab());
    }
}

void HWTrainingHeroAndChangeClass::Hide() {
    // A second press while the window closes must not start the closing again.
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    DestroyAfterClose();
}

bool HWTrainingHeroAndChangeClass::IsTraining() const {
    // Asks the group itself, because _isTraining holds just the tab the window was opened on and
    // does not follow later switches.
    const Engine::GameObject* g = _groupTraining.Get();
    return g && g->activeSelf();
}

HeroView* HWTrainingHeroAndChangeClass::Placed(int cell) const {
    // An index outside 0 to 2 gives null, the same as an empty cell.
    return cell >= 0 && cell < 3 ? _heroesOnPosition[static_cast<size_t>(cell)].Get() : nullptr;
}

// Changes the looks and the button but not _isUpgradeHeroAvailable, so callers set that flag
// themselves. OnUpgrade tests the flag, not the look.
void HWTrainingHeroAndChangeClass::UpgradeLook(bool available) {
    SetActive(_effectGlowBtnUpgrade, available);
    SetButton(_btnUpgrade, available);
    SetText(_labelBtnUpgrade, Caption("Upgrade", available ? Style::Yellow : Style::Grey));
    SetText(_labelBtnUpgradePrice, Price(SOFT, available ? 4 : 5));
}

void HWTrainingHeroAndChangeClass::ChangeLook(bool available) {
    SetActive(_effectGlowBtnChange, available);
    SetButton(_btnChange, available);
    SetText(_labelBtnChange, Caption("Change", available ? Style::Yellow : Style::Grey));
    SetText(_labelBtnChangePrice, Price(HARD, available ? 6 : 7));
}

Engine::Routine HWTrainingHeroAndChangeClass::TrainingTab(float delay, bool /*toggle*/) {
    co_await Engine::WaitForSeconds{delay};
    SetActive(_groupChangeClass, false);
    SetActive(_groupTraining, true);
    PlayState(_groupTraining, "Normal");
    // Comes after the group switch, because UpdateHeadList asks IsTraining which heroes to list.
    UpdateHeadList();
    if (Engine::Button* b = _btnUpgrade.Get()) b->SetInteractable(false);
    _isUpgradeHeroAvailable = false;
    for (const auto& cell : _cellsHero) {
        if (CellHeroSelect* c = cell.Get()) c->BeginAnimation();
        // The cells appear one after another, 0.3 seconds apart, so with three cells the routine
        // runs 0.9 seconds longer than its delay.
        co_await Engine::WaitForSeconds{0.3f};
    }
}

Engine::Routine HWTrainingHeroAndChangeClass::ChangeTab() {
    // _countFree counts the filled cells, so 0 belongs to the EndAnimation calls below, which mark
    // the cells free.
    _countFree = 0;
    for (const auto& cell : _cellsHero)
        if (CellHeroSelect* c = cell.Get()) c->EndAnimation();
    if (_isUpgradeHeroAvailable) {
        SetActive(_effectGlowBtnUpgrade, false);
        _isUpgradeHeroAvailable = false;
    }
    co_await Engine::WaitForSeconds{0.12f};
    SetActive(_groupTraining, false);
    SetActive(_groupChangeClass, true);
    PlayState(_groupChangeClass, "Normal");
    UpdateHeadList();
}

void HWTrainingHeroAndChangeClass::OnToTraining() {
    StartCoroutine(TrainingTab(0.12f, true));
    // Locks the upgrade at once. TrainingTab does it again, but only after its delay.
    if (Engine::Button* b = _btnUpgrade.Get()) b->SetInteractable(false);
    _isUpgradeHeroAvailable = false;
}

void HWTrainingHeroAndChangeClass::OnToChangeClass() {
    // Empties the positions before ChangeTab frees the cells and resets the count, so all three
    // agree. Only previews are destroyed; the heroes stay as they are.
    for (size_t i = 0; i < _heroesOnPosition.size(); ++i) {
        if (i < _cellsHero.size())
            if (CellHeroSelect* c = _cellsHero[i].Get()) DestroyPreview(c->ParentHeroTransform());
        _heroesOnPosition[i] = nullptr;
    }
    StartCoroutine(ChangeTab());
    UpgradeLook(false);
    _isUpgradeHeroAvailable = false;
}

bool HWTrainingHeroAndChangeClass::CanTrain(HeroView& hero) {
    // Lvl() counts from 0, so 2 is the level 3 that the window's hint asks for. The hero must also
    // be active, at full health, in no team and without one of the two trained classes.
    const std::string rank = hero.Rank();
    return hero.gameObject().activeSelf() && hero.CurrentHp() >= hero.MaxHp() && hero.Lvl() >= 2 &&
           !TeamController::InAnyTeam(hero.gameObject()) && rank != "Warrior" && rank != "Archer";
}

void HWTrainingHeroAndChangeClass::UpdateHeadList() {
    HeadsList* list = _headsList.Get();
    if (!list) return;
    // Rebuilt from scratch on each call, so every change of a pick or a tab has to end with a call
    // here. Without a spawn point the list stays empty.
    list->Clear();
    if (!SpawnPoint::instance) return;
    // The callbacks live in the list and may run later, so they hold a reference they can test
    // instead of a bare this.
    const Engine::Ref<HWTrainingHeroAndChangeClass> self(this);
    if (IsTraining()) {
        for (HeroView* hero : SpawnPoint::instance->ActiveEnemiesByClass(false)) {
            const HeroData* data = hero->GetHeroData();
            // Skips heroes whose record is marked consumed. MergeRoutine uses this to hold the
            // trained hero back until its animation is over.
            if (!data || data->consumed) continue;
            // The three callbacks place or remove the clicked hero, decide by CanTrain whether it
            // qualifies, and tell whether it already stands in a cell.
            list->Add(
                *hero,
                [self](HeroView& h) {
                    if (auto* w = self.Get()) w->Add(h);
                },
                [](HeroView& h) { return CanTrain(h); },
                [self](HeroView& h) {
                    return self && std::any_of(self->_heroesOnPosition.begin(), self->_heroesOnPosition.end(),
                                               [&h](const Engine::Ref<HeroView>& p) { return p.Get() == &h; });
                });
        }
        return;
    }
    // On the change tab a hero needs a rank to qualify, and one hero can be picked at a time.
    for (HeroView* hero : SpawnPoint::instance->ActiveEnemiesByClass(true))
        list->Add(
            *hero,
            [self](HeroView& h) {
                if (auto* w = self.Get()) w->ClickChangeHero(h);
            },
            [](HeroView& h) { return !h.Rank().empty(); },
            [self](HeroView& h) { return self && self->_heroOnChange.Get() == &h; });
}

// The figure becomes a child of the anchor and stays until someone destroys it: DestroyPreview for
// the cells, the kept references for the two larger previews. It is returned even when no armature
// could be built.
Engine::GameObject* HWTrainingHeroAndChangeClass::BuildPreview(const HeroData& record, Engine::Transform& anchor) {
    Engine::GameObject* figure = Engine::GameObject::Create("Figure", &anchor);
    Engine::RectTransform::Of(*figure).SetSizeDelta({1, 1});
    const std::string name = SpawnPoint::instance ? SpawnPoint::instance->GetArmatureName(record) : std::string();
    Engine::UIArmature* armature = Engine::UIArmature::Build(name, SpawnPoint::GetArmatureAtlasName(record), *figure);
    // Archer armatures are drawn at twice the scale, recognised by the name prefix; with a
    // previewScale of 40 they would get 80.
    const float scale = name.find("Archer_") != std::string::npos ? 2 * previewScale : previewScale;
    figure->transform().SetLocalScale({scale, scale, 1});
    if (armature) armature->Play("idle");
    return figure;
}

void HWTrainingHeroAndChangeClass::Add(HeroView& hero) {
    // A click on a hero that is already placed takes it out again, so this search must come before
    // the one for an empty place.
    for (const auto& p : _heroesOnPosition)
        if (p.Get() == &hero) {
            Remove(hero);
            return;
        }
    for (size_t i = 0; i < _heroesOnPosition.size(); ++i) {
        // Takes the first empty place. When all three are taken the loop runs out and the click
        // has no effect.
        if (_heroesOnPosition[i]) continue;
        CellHeroSelect* cell = i < _cellsHero.size() ? _cellsHero[i].Get() : nullptr;
        if (Engine::Transform* anchor = cell ? cell->ParentHeroTransform() : nullptr)
            if (const HeroData* data = hero.GetHeroData()) BuildPreview(*data, *anchor);
        // Marks the first free cell. That is cell i as long as positions and cell flags are filled
        // and emptied together.
        SelectCellHero();
        _heroesOnPosition[i] = &hero;
        // After the position is stored, so the rebuilt list shows this hero as placed.
        UpdateHeadList();
        return;
    }
}

void HWTrainingHeroAndChangeClass::SelectCellHero() {
    for (const auto& cell : _cellsHero) {
        CellHeroSelect* c = cell.Get();
        if (!c || !c->IsFree()) continue;
        // Fills one cell per call and returns, so three calls are needed to reach the full count.
        c->AddHero();
        ++_countFree;
        // The third filled cell opens the upgrade: the count goes 1, 2, 3 and equals the number of
        // cells.
        if (_countFree == static_cast<int>(_cellsHero.size())) {
            UpgradeLook(true);
            _isUpgradeHeroAvailable = true;
            Engine::Log::Error("Full", Name());
        }
        return;
    }
}

void HWTrainingHeroAndChangeClass::Remove(HeroView& hero) {
    for (size_t i = 0; i < _heroesOnPosition.size(); ++i) {
        if (_heroesOnPosition[i].Get() != &hero) continue;
        CellHeroSelect* cell = i < _cellsHero.size() ? _cellsHero[i].Get() : nullptr;
        Engine::Transform* anchor = cell ? cell->ParentHeroTransform() : nullptr;
        // Without a preview under the anchor the place counts as not filled by Add and is left
        // alone.
        if (!anchor || anchor->childCount() == 0) continue;
        _heroesOnPosition[i] = nullptr;
        DestroyPreview(anchor);
        cell->RemoveHero();
        --_countFree;
        // With one hero gone the cells are no longer full, so an open upgrade is locked again. If
        // it was not open, there is nothing to undo.
        if (Engine::Button* b = _btnUpgrade.Get(); b && b->interactable()) {
            UpgradeLook(false);
            _isUpgradeHeroAvailable = false;
        }
    }
    UpdateHeadList();
}

void HWTrainingHeroAndChangeClass::Spawn(const std::string& name) {
    // A hook found above this window takes over the spawning; the spawn point is used directly
    // when there is none.
    HeroWindowHooks* hooks = HeroWindowHooks::Above(*this);
    if (hooks && hooks->spawnHero)
        hooks->spawnHero(name);
    else if (SpawnPoint::instance)
        SpawnPoint::instance->Spawn(name);
}

bool HWTrainingHeroAndChangeClass::Pay(bool coins, int amount) {
    HeroWindowHooks* hooks = HeroWindowHooks::Above(*this);
    // Picks the hook for coins or for gems. Without hooks, or with this one unset, the payment
    // counts as refused and nothing is given for free.
    const auto& spend = coins ? (hooks ? hooks->spendCoins : nullptr) : (hooks ? hooks->spendGems : nullptr);
    if (spend && spend(amount)) {
        // Read after the spending hook has run, so the balance reported is the one that follows
        // the payment.
        const Saver* saver = Game::Data::saver;
        AnalyticsMediatorManager::SpendHard(
            coins ? "Training" : "ChangeClass", amount, coins ? CurrencyType::other : CurrencyType::hard,
            coins ? "Training" : "ChangeClass", saver ? (coins ? saver->soft : saver->hard) : 0);
        return true;
    }
    SetText(_refused, coins ? "Not enough coins" : "Not enough gems");
    if (Engine::TextLabel* l = _refused.Get()) l->gameObject().SetActive(true);
    // The shop where the HUD's counters lead: coins come with the time rewinds,
    // gems at the shop's top.
    if (::UIHandler* host = UIHandler())
        if (Widget* shop = host->GetPanelNamed("HPShop")) {
            if (coins)
                shop->Show(std::make_shared<ObjectArray>(ObjectArray{std::any(CategoryShopType::TIME_REWIND)}));
            else
                shop->Show();
        }
    return false;
}

void HWTrainingHeroAndChangeClass::OnUpgrade() {
    if (!_isUpgradeHeroAvailable) return;
    // Cleared before the coroutines start, so a second press during the merge is turned away
    // above.
    _isUpgradeHeroAvailable = false;
    Engine::Log::Error("OnUpgrade", Name());
    StartCoroutine(ButtonOff(true));
    StartCoroutine(MergeRoutine());
}

Engine::Routine HWTrainingHeroAndChangeClass::ButtonOff(bool upgrade) {
    if (upgrade) Engine::Log::Error("ButtonUpgradeDisabled", Name());
    // The glow goes off at once, and the locked look follows after the short wait.
    SetActive(upgrade ? _effectGlowBtnUpgrade : _effectGlowBtnChange, false);
    // Shorter than the waits in MergeRoutine. A refused merge unlocks its buttons after 0.25 +
    // 0.12 = 0.37 seconds, so this lock at 0.115 comes first and does not overwrite it.
    co_await Engine::WaitForSeconds{0.115f};
    if (upgrade) {
        UpgradeLook(false);
        // Keeps the player on this tab while the animation runs. MergeRoutine unlocks the button
        // again on both of its ways out.
        SetButton(_btnToChangeClass, false);
        SetText(_labelBtnToChangeClass, Caption("Change\nclass", Style::Grey));
    } else {
        ChangeLook(false);
        SetButton(_btnToTraining, false);
        SetText(_labelBtnToTraining, Caption("Training\ngrounds", Style::Grey));
    }
}

Engine::Routine HWTrainingHeroAndChangeClass::MergeRoutine() {
    // Frees the cells before it is known whether the merge goes through, which is why the refused
    // branch has to fill them again.
    for (const auto& cell : _cellsHero)
        if (CellHeroSelect* c = cell.Get()) c->Merging();
    co_await Engine::WaitForSeconds{0.25f};
    // Checked after the wait, because a placed hero can die in the meantime, and before Pay, so no
    // coins are spent on a merge that cannot happen.
    const bool live = std::all_of(_heroesOnPosition.begin(), _heroesOnPosition.end(),
                                  [](const Engine::Ref<HeroView>& h) { return Alive(h.Get()); });
    if (!live || !Pay(true, SOFT)) {
        // Nothing merged: the placed heroes that still stand keep their cells.
        _countFree = 0;
        // Counts anew from 0. A dead hero loses its place and preview, and a living one gets its
        // cell marked as taken again.
        for (size_t i = 0; i < _heroesOnPosition.size(); ++i) {
            CellHeroSelect* cell = i < _cellsHero.size() ? _cellsHero[i].Get() : nullptr;
            if (!Alive(_heroesOnPosition[i].Get())) {
                _heroesOnPosition[i] = nullptr;
                if (cell) DestroyPreview(cell->ParentHeroTransform());
            } else if (cell) {
                cell->AddHero();
                ++_countFree;
            }
        }
        co_await Engine::WaitForSeconds{0.12f};
        // If payment alone failed, three heroes stand and the upgrade opens again. If one has
        // died, the count is 2 and it stays locked.
        const bool full = _countFree == static_cast<int>(_cellsHero.size());
        UpgradeLook(full);
        _isUpgradeHeroAvailable = full;
        SetButton(_btnToChangeClass, true);
        SetText(_labelBtnToChangeClass, Caption("Change\nclass", Style::Blue));
        UpdateHeadList();
        co_return;
    }
    if (Engine::TextLabel* l = _refused.Get()) l->gameObject().SetActive(false);
    HeroData* record = ConsumeHeroes();
    if (record) {
        AnalyticsMediatorManager::hero_get(record->rank, "spawn");
        // Set just for this one rebuild, so the list does not give the new hero away before the
        // animation has played. The last UpdateHeadList shows it.
        record->consumed = true;
        UpdateHeadList();
        record->consumed = false;
        if (TrainingGroup* t = _training.Get())
            if (Engine::GameObject* anchor = t->ParentHero()) {
                // The figure of the previous training stays on the anchor until now and would
                // otherwise stand behind the new one.
                if (Engine::GameObject* old = _trainedPreview.Get()) Engine::Object::Destroy(old);
                _trainedPreview = BuildPreview(*record, anchor->transform());
            }
    }
    PlayState(_groupTraining, "Merge");
    // Gives the Merge state time to play before the tab button is unlocked and the group goes back
    // to Default.
    co_await Engine::WaitForSeconds{3.2f};
    if (Engine::Button* b = _btnUpgrade.Get()) b->SetInteractable(false);
    SetButton(_btnToChangeClass, true);
    SetText(_labelBtnToChangeClass, Caption("Change\nclass", Style::Blue));
    PlayState(_groupTraining, "Default");
    _countFree = 0;
    for (const auto& cell : _cellsHero) {
        if (CellHeroSelect* c = cell.Get()) c->BeginAnimation();
        co_await Engine::WaitForSeconds{0.3f};
    }
    // The consumed mark is off again by now, so this rebuild no longer holds the trained hero
    // back.
    UpdateHeadList();
}

HeroData* HWTrainingHeroAndChangeClass::ConsumeHeroes() {
    // Finds the place of the hero with the highest level. The comparison is strict, so the earlier
    // cell wins a tie: levels 2, 5, 5 give index 1.
    int trained = -1;
    for (size_t i = 0; i < _heroesOnPosition.size(); ++i)
        if (HeroView* h = _heroesOnPosition[i].Get())
            if (trained < 0 || h->Lvl() > _heroesOnPosition[static_cast<size_t>(trained)]->Lvl())
                trained = static_cast<int>(i);
    std::array<HeroView*, 3> placed{};
    for (size_t i = 0; i < placed.size(); ++i) placed[i] = _heroesOnPosition[i].Get();
    // Does the actual merge and gets the spawning passed in, so it goes through the window's
    // hooks. Without a training picker the class name is empty.
    HeroData* record = MergeHeroes(placed, trained, _training ? _training->CurrentClassName : std::string(),
                                   [this](const std::string& name) { Spawn(name); });
    // The places are emptied after the merge, which still needed the heroes standing in them.
    for (size_t i = 0; i < _heroesOnPosition.size(); ++i) {
        if (i < _cellsHero.size())
            if (CellHeroSelect* c = _cellsHero[i].Get()) DestroyPreview(c->ParentHeroTransform());
        _heroesOnPosition[i] = nullptr;
    }
    return record;
}

// Works as a toggle: another hero replaces the pick, and the same hero again clears it.
void HWTrainingHeroAndChangeClass::ClickChangeHero(HeroView& hero) {
    ChangeHeroClassGroup* picker = _changeHeroClass.Get();
    // Both branches drop the old preview, so it is done before they part.
    if (Engine::GameObject* old = _heroArmature.Get()) Engine::Object::Destroy(old);
    _heroArmature = nullptr;
    if (_heroOnChange.Get() != &hero) {
        _heroOnChange = &hero;
        // Kept apart from the reference, because a class change replaces the hero's object and
        // ChangeRoutine finds the new one by this name.
        _heroOnChangeName = hero.UnitName;
        if (picker && picker->ParentHero())
            if (const HeroData* data = hero.GetHeroData())
                _heroArmature = BuildPreview(*data, picker->ParentHero()->transform());
        // Raises the picker's events, and through them SelectChangeHero and
        // OnButtonChangeInteractable set the flag, the glow and the button.
        if (picker) picker->SelectHero(hero.Rank());
    } else {
        _heroOnChange = nullptr;
        _heroOnChangeName.clear();
        _isChangeClassAvailable = false;
        ChangeLook(false);
    }
    UpdateHeadList();
}

void HWTrainingHeroAndChangeClass::SelectChangeHero() {
    ChangeHeroClassGroup* picker = _changeHeroClass.Get();
    // With no class taken from a picked hero there is nothing to compare, and the flag stays as it
    // is.
    if (!picker || picker->CurClassName().empty()) return;
    const bool own = picker->HasSelectCurrentHeroClass();
    SetActive(_effectGlowBtnChange, !own);
    // A change into the class the hero already has is not offered: Warrior on Warrior gives false,
    // Warrior on Archer gives true.
    _isChangeClassAvailable = !own;
}

// Sets the button, caption and price but leaves the glow to SelectChangeHero, which listens to the
// picker's other event.
void HWTrainingHeroAndChangeClass::OnButtonChangeInteractable(bool available) {
    SetButton(_btnChange, available);
    SetText(_labelBtnChange, Caption("Change", available ? Style::Yellow : Style::Grey));
    SetText(_labelBtnChangePrice, Price(HARD, available ? 6 : 7));
}

void HWTrainingHeroAndChangeClass::OnChange() {
    ChangeHeroClassGroup* picker = _changeHeroClass.Get();
    HeroView* hero = _heroOnChange.Get();
    // All conditions come before Pay, so no gems are spent when the hero has died or the class is
    // its own.
    if (!_isChangeClassAvailable || !picker || !Alive(hero)) return;
    if (!Pay(false, HARD)) return;
    if (Engine::TextLabel* l = _refused.Get()) l->gameObject().SetActive(false);
    _isChangeClassAvailable = false;
    // Locks the training tab's button after 0.115 seconds; ChangeRoutine unlocks it at its end.
    StartCoroutine(ButtonOff(false));
    // Makes the chosen class the hero's own in the picker: the check mark appears, and the events
    // keep the change unavailable.
    picker->SelectHero(picker->SelectClassName);
    ChangeHero();
    StartCoroutine(ChangeRoutine());
}

// Changes the class by replacing the object: the record gets the new rank, the old object dies,
// and a new one is spawned under the same name.
void HWTrainingHeroAndChangeClass::ChangeHero() {
    ChangeHeroClassGroup* picker = _changeHeroClass.Get();
    HeroView* hero = _heroOnChange.Get();
    HeroData* record = hero ? hero->GetHeroData() : nullptr;
    DamageTaker* taker = hero ? TakerOf(*hero) : nullptr;
    if (!picker || !record || !taker) return;
    // Written before Spawn, so that the rank is already in the record when the hero is created
    // again.
    record->rank = picker->SelectClassName;
    // A copy taken while the old object still stands, as Spawn needs the name after it has died.
    const std::string name = record->name;
    // Taken off first, so this Die does not run HeroView::Die. The hero is being replaced and has
    // not fallen in battle.
    taker->OnDie -= Engine::Delegate<>(hero, &HeroView::Die);
    taker->Die(false);
    // The pick follows the hero to its new object.
    _heroOnChange = nullptr;
    Spawn(name);
    Engine::Log::Error("ChangeHero", Name());
    AnalyticsMediatorManager::hero_get(picker->SelectClassName, "change");
}

Engine::Routine HWTrainingHeroAndChangeClass::ChangeRoutine() {
    co_await Engine::WaitForSeconds{0.12f};
    PlayState(_groupChangeClass, "ChangeHero");
    co_await Engine::WaitForSeconds{2.f};
    // The old figure stays through the first 2 seconds of the animation and is then replaced by
    // one built from the changed record.
    if (Engine::GameObject* old = _heroArmature.Get()) Engine::Object::Destroy(old);
    _heroArmature = nullptr;
    // The respawned object of the changed hero, found by its name.
    if (SpawnPoint::instance)
        for (HeroView* h : SpawnPoint::instance->ActiveEnemies())
            if (h->UnitName == _heroOnChangeName && Alive(h)) _heroOnChange = h;
    ChangeHeroClassGroup* picker = _changeHeroClass.Get();
    if (HeroView* hero = _heroOnChange.Get(); hero && picker && picker->ParentHero())
        if (const HeroData* data = hero->GetHeroData())
            _heroArmature = BuildPreview(*data, picker->ParentHero()->transform());
    co_await Engine::WaitForSeconds{2.f};
    UpdateHeadList();
    // Uses the rank read from the new object, so picker and button match what was spawned. If no
    // object was found, the change button is locked instead.
    if (HeroView* hero = _heroOnChange.Get(); hero && picker)
        picker->SelectHero(hero->Rank());
    else
        ChangeLook(false);
    // Undoes the lock from ButtonOff. It comes about 4.12 seconds after the press, from waits of
    // 0.12, 2 and 2.
    SetButton(_btnToTraining, true);
    SetText(_labelBtnToTraining, Caption("Training\ngrounds", Style::Blue));
    PlayState(_groupChangeClass, "Default");
}

void HWTrainingHeroAndChangeClass::Update() {
#ifdef WICKER_DEV_TOOLS
    // Marks a cell as taken without placing a hero, so the cell animation and the full state can
    // be tried alone.
    if (DevKeys::Released('D')) SelectCellHero();
    if (ChangeHeroClassGroup* picker = _changeHeroClass.Get()) {
        // Stands in for a click on a hero of that class: the picker updates while _heroOnChange
        // stays as it was.
        if (DevKeys::Released('1')) picker->SelectHero("Warrior");
        if (DevKeys::Released('2')) picker->SelectHero("Archer");
    }
#endif
}
