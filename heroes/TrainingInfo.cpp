/*
 * Runs the training window, where three heroes are merged into one of a chosen rank for a price.
 * Show opens it for a target rank; clicks on heads or placed icons go to Add, which places a hero
 * or takes it back. _heroesOnPosition and _positions are matched by index, one holding the hero
 * and the other its icon, so both must change together. Each change ends in UpdateHeadList, which
 * rebuilds the row and works out the state of the button, price and glow. Upgrade takes the
 * payment, empties the places and merges; the icons stay two seconds longer until ClearAfterMerge
 * removes them.
 */
#include "heroes/TrainingInfo.h"

#include "heroes/HeadInListView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroIconData.h"
#include "heroes/HeroMerge.h"
#include "heroes/HeroView.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/SpawnPoint.h"
#include "heroes/TeamController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <algorithm>
#include <any>

namespace {

// Destroyed objects stay until the frame ends: hidden at once, they no longer count.
Engine::GameObject* FirstChild(Engine::GameObject* anchor) {
    if (anchor)
        for (const auto& child : anchor->transform().Children())
            if (child->activeSelf()) return child.get();
    return nullptr;
}

void DestroyFirstChild(Engine::GameObject* anchor) {
    if (Engine::GameObject* child = FirstChild(anchor)) {
        child->SetActive(false);
        Engine::Object::Destroy(child);
    }
}

// A missing anchor is not free, so Add passes over it. Remove still clears the hero of such a
// place, because it skips only anchors known to be empty.
bool AnchorFree(Engine::GameObject* anchor) { return anchor && !FirstChild(anchor); }

// The tutorial lasts until the save has its merge flag; without a save there is none.
bool TutorialOpen() { return Game::Data::saver && !Game::Data::saver->merge; }

}  // namespace

// The names double as keys: Show looks its target up among them, and they must match its spelling
// exactly.
std::vector<TrainingData> TrainingInfo::Authored() {
    return {
        {"Warrior", "Three heroes become one Warrior: strong in close combat, with many hit points",
         "training/warrior_l", "training/warrior_r"},
        {"Archer", "Three heroes become one Archer, who strikes from afar with a bow", "training/archer_l",
         "training/archer_r"},
    };
}

void TrainingInfo::Awake() {
    Widget::Awake();
    if (Engine::Button* b = _button.Get()) b->onClick += Engine::Delegate<>(this, &TrainingInfo::Upgrade);
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &TrainingInfo::Hide);
}

// The delegates hold a plain pointer to this window, so a button that outlives it must not keep
// them. Each removal has to name the same object and method as in Awake.
void TrainingInfo::OnDestroy() {
    if (Engine::Button* b = _button.Get()) b->onClick -= Engine::Delegate<>(this, &TrainingInfo::Upgrade);
    if (Engine::Button* b = _btnClose.Get()) b->onClick -= Engine::Delegate<>(this, &TrainingInfo::Hide);
}

void TrainingInfo::Start() {
    // Show may come before Start, and hiding then would close a window that was just opened.
    if (!_shown) Hide();
}

void TrainingInfo::Hide() { gameObject().SetActive(false); }

void TrainingInfo::Show(const ObjectArrayPtr& param) {
    // The pointer form of any_cast gives null for another type instead of throwing. A missing,
    // empty or non-string argument, even a plain C string, thus ends as an empty target.
    const std::string* target = param && !param->empty() ? std::any_cast<std::string>(&(*param)[0]) : nullptr;
    Show(target ? *target : std::string());
}

void TrainingInfo::Show(const std::string& target) {
    _target = target;
    _shown = true;
    for (const auto& anchor : _positions) DestroyFirstChild(anchor.Get());
    // Heroes are forgotten along with their icons, so the row built below starts with no hero
    // selected.
    for (auto& place : _heroesOnPosition) place = nullptr;
    gameObject().SetActive(true);
    UpdateHeadList();
    const auto data = std::find_if(_trainingDatas.begin(), _trainingDatas.end(),
                                   [&target](const TrainingData& d) { return d.name == target; });
    // An unknown target still opens the window with a working head row; only the pictures and
    // texts keep what they had.
    if (data == _trainingDatas.end()) return;
    if (Engine::Image* i = _imageL.Get()) i->SetSprite(data->iconL);
    if (Engine::Image* i = _imageR.Get()) i->SetSprite(data->iconR);
    if (Engine::TextLabel* l = _desc.Get()) l->SetText(data->desc);
    if (Engine::TextLabel* l = _caption.Get())
        l->SetText(std::string("Rank 1: ") + (data->name == "Warrior" ? "<#FF744F>" : "<#AAFF4F>") + data->name);
}

HeroView* TrainingInfo::Placed(int place) const {
    return place >= 0 && place < 3 ? _heroesOnPosition[static_cast<size_t>(place)].Get() : nullptr;
}

// A destroyed hero reads as null and is not counted, so a place can become empty without a call to
// Remove.
int TrainingInfo::FilledCount() const {
    return static_cast<int>(std::count_if(_heroesOnPosition.begin(), _heroesOnPosition.end(),
                                          [](const Engine::Ref<HeroView>& h) { return h.Get() != nullptr; }));
}

bool TrainingInfo::IsPlaced(const HeroView& hero) const {
    return std::any_of(_heroesOnPosition.begin(), _heroesOnPosition.end(),
                       [&hero](const Engine::Ref<HeroView>& h) { return h.Get() == &hero; });
}

// Levels count from zero, so 2 here is the hero shown as "Lvl 3". A hero that is off the field, in
// the team of a marked target or already a Warrior is refused.
bool TrainingInfo::CanPick(HeroView& hero) {
    return hero.Lvl() >= 2 && hero.gameObject().activeSelf() && !TeamController::InAnyTeam(hero.gameObject()) &&
           hero.Rank() != "Warrior";
}

// Gives null when no window above offers a hand; callers take that as no hand shown.
Engine::GameObject* TrainingInfo::NewHand(Engine::Transform& parent, Engine::Vector3 position) {
    HeroWindowHooks* hooks = HeroWindowHooks::Above(*this);
    Engine::GameObject* hand = hooks && hooks->tutorHand ? hooks->tutorHand(parent) : nullptr;
    if (hand) {
        hand->transform().SetLocalPosition(position);
        hand->SetActive(true);
    }
    return hand;
}

void TrainingInfo::UpdateHeadList() {
    HeadsList* list = _headsList.Get();
    const int placed = FilledCount();
    if (list) {
        list->Clear();
        bool handShown = false;
        // The callbacks live in the heads and can outlast the window, so they hold a reference
        // that turns null and not a plain pointer.
        const Engine::Ref<TrainingInfo> self(this);
        if (SpawnPoint::instance)
            for (HeroView* hero : SpawnPoint::instance->ActiveEnemiesByClass(false)) {
                const HeroData* data = hero->GetHeroData();
                // Heroes used up by a merge may still stand on the field, but must not be offered
                // again.
                if (!data || data->consumed) continue;
                HeadInListView* head = list->Add(
                    *hero,
                    [self](HeroView& h) {
                        if (TrainingInfo* w = self.Get()) w->Add(h);
                    },
                    [](HeroView& h) { return CanPick(h); }, [self](HeroView& h) { return self && self->IsPlaced(h); });
                // One hand at most, on the first hero that can still be placed. If no hand could
                // be made, the flag stays false and the next suitable head is tried.
                if (head && !handShown && placed < 3 && TutorialOpen() && !IsPlaced(*hero) && CanPick(*hero))
                    handShown = NewHand(head->transform(), {20, -30, 0}) != nullptr;
            }
    }
    // The glow follows the three places alone, while the button and the price text also need
    // enough coins. A full set with too few coins therefore glows above a disabled button.
    const bool full = placed == 3;
    const bool affordable = Game::Data::saver && Game::Data::saver->soft >= kPrice;
    if (Engine::Button* b = _button.Get()) b->SetInteractable(full && affordable);
    if (Engine::TextLabel* l = _price.Get()) l->SetText(full && affordable ? kPriceOn : kPriceOff);
    if (Engine::Animator* a = _animator.Get()) a->SetBool("Glow", full);
    if (Engine::GameObject* g = _glow.Get()) g->SetActive(full);
    // The button outlives the rebuilds, so its hand is kept in handTutor and not made again each
    // time; it goes as soon as a place is emptied.
    if (full && TutorialOpen() && !handTutor)
        if (Engine::Button* b = _button.Get()) handTutor = NewHand(b->transform(), {20, -40, 0});
    if (!full)
        if (Engine::GameObject* hand = handTutor.Get()) {
            hand->SetActive(false);
            Engine::Object::Destroy(hand);
            handTutor = nullptr;
        }
}

// Works as a switch: a hero already placed is taken out, another goes to the first free anchor.
// With every anchor taken the loop ends and nothing changes. CanPick is not asked here; the heads
// do that through their callback.
void TrainingInfo::Add(HeroView& hero) {
    if (IsPlaced(hero)) {
        Remove(hero);
        return;
    }
    for (size_t i = 0; i < _positions.size() && i < _heroesOnPosition.size(); ++i) {
        Engine::GameObject* anchor = _positions[i].Get();
        if (!AnchorFree(anchor)) continue;
        Engine::GameObject* parent = _iconParent.Get();
        Engine::GameObject* icon =
            Engine::Runtime::Current().Instantiate(_iconPref, parent ? &parent->transform() : &transform());
        // Without an icon the hero is not recorded either, which keeps the two arrays in step.
        if (!icon) return;
        icon->transform().SetParent(&anchor->transform(), false);
        icon->transform().SetLocalPosition({0, 10, 0});
        icon->transform().SetLocalScale({0.7f, 0.7f, 0});
        const bool warrior = hero.Rank() == "Warrior";
        if (Engine::TextLabel* text = icon->GetComponentInChildren<Engine::TextLabel>(true)) {
            text->SetText("Lvl " + std::to_string(hero.Lvl() + 1));
            text->SetColor(warrior ? colorWarrior : Engine::Color::White());
        }
        if (Engine::Image* image = icon->GetComponentInChildren<Engine::Image>(true)) {
            const HeadsList* list = _headsList.Get();
            const HeroIconData& icons = list && list->iconData ? *list->iconData : HeroIconData::Authored();
            image->SetSprite(icons.GetHead(hero));
        }
        if (Engine::Button* button = icon->GetComponentInChildren<Engine::Button>(true)) {
            const Engine::Ref<TrainingInfo> self(this);
            const Engine::Ref<HeroView> target(&hero);
            // A press on the icon calls Add for a placed hero, which removes it and destroys this
            // very icon. Destruction waits for the end of the frame, so the icon lasts through its
            // own click.
            button->onClick += Engine::Delegate<>::Owned(icon, [self, target] {
                if (TrainingInfo* w = self.Get(); w && target) w->Add(*target.Get());
            });
        }
        // The place must be filled before the rebuild, which counts the places to set the button.
        _heroesOnPosition[i] = &hero;
        UpdateHeadList();
        return;
    }
}

// The other heroes do not move up: after the first place is emptied, the next pick goes there.
void TrainingInfo::Remove(HeroView& hero) {
    for (size_t i = 0; i < _heroesOnPosition.size() && i < _positions.size(); ++i) {
        Engine::GameObject* anchor = _positions[i].Get();
        if (_heroesOnPosition[i].Get() != &hero || AnchorFree(anchor)) continue;
        _heroesOnPosition[i] = nullptr;
        DestroyFirstChild(anchor);
        UpdateHeadList();
    }
}

void TrainingInfo::Upgrade() {
    // The three places must hold standing heroes before anything is paid.
    if (FilledCount() != 3 || !std::all_of(_heroesOnPosition.begin(), _heroesOnPosition.end(),
                                           [](const Engine::Ref<HeroView>& h) { return HeroAlive(h.Get()); }))
        return;
    HeroWindowHooks* hooks = HeroWindowHooks::Above(*this);
    // Payment is the last check. A refusal leaves heroes and places untouched; after it nothing
    // turns back.
    if (!hooks || !hooks->spendCoins || !hooks->spendCoins(kPrice)) return;
    AnalyticsMediatorManager::SpendHard("Training", kPrice, CurrencyType::other, "Training",
                                        Game::Data::saver ? Game::Data::saver->soft : 0);
    if (Engine::GameObject* hand = handTutor.Get()) {
        hand->SetActive(false);
        Engine::Object::Destroy(hand);
        handTutor = nullptr;
        // The merge click is reported only if the hand was on the button, that is, during the
        // tutorial.
        if (hooks->mergeClick) hooks->mergeClick();
    }
    int trained = 0;
    // Finds the hero with the highest level, the later place winning a tie. Levels 3, 5, 5 move
    // the choice to place 1 and then to 2; levels 4, 2, 3 leave it at 0.
    for (int i = 1; i < 3; ++i)
        if (Placed(i)->Lvl() >= Placed(trained)->Lvl()) trained = i;
    // The heroes are copied out and the places emptied before the merge, so this window no longer
    // counts them while they are used up.
    std::array<HeroView*, 3> placed{};
    for (size_t i = 0; i < placed.size(); ++i) placed[i] = _heroesOnPosition[i].Get();
    for (auto& place : _heroesOnPosition) place = nullptr;
    MergeHeroes(placed, trained, _target, [hooks](const std::string& name) {
        if (hooks->spawnHero)
            hooks->spawnHero(name);
        else if (SpawnPoint::instance)
            SpawnPoint::instance->Spawn(name);
    });
    // The button is switched off by hand, as no rebuild happens until the icons are cleared.
    if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
    if (Engine::Animator* a = _animator.Get()) {
        a->SetTrigger("Upgrade");
        a->SetBool("Glow", false);
    }
    if (Engine::GameObject* g = _glow.Get()) g->SetActive(false);
    StartCoroutine(ClearAfterMerge());
}

// While the old icons wait their anchors are not free, so a hero picked in that time is not
// placed. The rebuild at the end drops the merged heroes from the row.
Engine::Routine TrainingInfo::ClearAfterMerge() {
    co_await Engine::WaitForSeconds{2.f};
    for (const auto& anchor : _positions) DestroyFirstChild(anchor.Get());
    UpdateHeadList();
}
