/*
 * Switches one hero head between its looks by toggling child objects, tinting images and writing
 * labels. SelectedStyle and GrayScale dress heads in a row, while SetCooldown, SetCharged and
 * SetDead put on the looks of the boss cycle. Update drives that cycle: it runs the clock, calls
 * SetCharged once the clock is used up, and calls SetDead when a boss head's hero is missing or
 * has no hit points. The flags counting_, charged_ and dead_ carry the state from frame to frame,
 * and a charged head stays so until another setter is called.
 */
#include "heroes/HeadInListView.h"

#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/ui/DevKeys.h"

#include <algorithm>
#include <cstdio>

namespace {

// The Tint and Write helpers skip an unset reference, so a head template may leave out parts that
// it does not draw.
void Tint(const Engine::Ref<Engine::Image>& image, Engine::Color c) {
    if (Engine::Image* i = image.Get()) i->SetColor(c);
}

void Tint(const Engine::Ref<Engine::TextLabel>& label, Engine::Color c) {
    if (Engine::TextLabel* l = label.Get()) l->SetColor(c);
}

void Write(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

void HeadInListView::Awake() {
    // An unset _fill falls back to the image on the _rollback object. With neither, the cooldown
    // still runs and shows only its text.
    if (!_fill && _rollback) _fill = _rollback->GetComponent<Engine::Image>();
    Show(UpLevel, false);
}

void HeadInListView::Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}

// BackHead is not in the list, so the class background keeps its own colour in every look.
void HeadInListView::ColourAll(Engine::Color images, Engine::Color iconClass, Engine::Color texts) {
    for (const auto* image : {&Back, &Body, &Head, &LevelI, &ClassI, &_backHp, &_hp, &_board}) Tint(*image, images);
    Tint(IconClass, iconClass);
    Tint(Level, texts);
    Tint(Count, texts);
}

void HeadInListView::SelectedStyle(bool isSelected, bool isScale, bool isBonusCard) {
    selected_ = isSelected;
    const float scale = isSelected && isScale ? 1.15f : 1.f;
    transform().SetLocalScale({scale, scale, 0});
    // Selection wins over the bonus look, so a selected bonus card takes _select but still shows
    // its lock.
    const Engine::Color look = isSelected ? _select : isBonusCard ? _defaultBonus : _default;
    ColourAll(look, look, look);
    // ColourAll has just given Count the shared look. This second tint keeps the count of an
    // unselected bonus card at _default while its images take _defaultBonus.
    Tint(Count, isSelected ? _select : _default);
    Show(_lock, isBonusCard);
}

void HeadInListView::GrayScale(bool greyScale) {
    for (const auto& effect : uiEffects)
        if (Engine::Component* c = effect.Get()) c->SetEnabled(greyScale);
}

void HeadInListView::SetSign(bool on) { Show(SignEquip, on); }

void HeadInListView::SetSleep(bool active, bool isFight) {
    Show(SleepObj, active);
    Show(SleepObjFight, isFight);
    Show(SleepObjHeal, !isFight);
}

bool HeadInListView::IsHealing() const {
    const Engine::GameObject* heal = SleepObjHeal.Get();
    // SetSleep switches the heal mark on whenever isFight is false, even with active false.
    // Testing the whole hierarchy makes a hidden parent count as not healing.
    return heal && heal->activeInHierarchy();
}

void HeadInListView::SetOpenLvlText(int lvl) { Write(_openLvl, "Open at\n" + std::to_string(lvl) + " lvl"); }

void HeadInListView::SetupScale(float scale) { transform().SetLocalScale({scale, scale, 0}); }

void HeadInListView::EquipSign(const HeroData& hero) {
    if (hero.name == heroData.name) Show(SignEquip, hero.canEquip);
}

void HeadInListView::SetHp(float fill) {
    if (Engine::Image* hp = _hp.Get()) hp->SetFillAmount(fill);
}

// The division drops the remainder, so the time falls in steps of five levels: an Archer at level
// 12 gets (6 - 2) * 2 = 8 seconds. From level 30 on the result is 0, and the max stops it from
// going negative.
int HeadInListView::CooldownSeconds(int level, const std::string& rank) {
    const int factor = rank == "Archer" ? 2 : rank == "Warrior" ? 3 : 4;
    return std::max(0, (6 - level / 5) * factor);
}

int HeadInListView::GetTime() const {
    // The live hero is asked first, because heroData is a copy taken when the head was filled and
    // may lag behind.
    if (const HeroView* view = heroView.Get()) return CooldownSeconds(view->Lvl(), view->Rank());
    return CooldownSeconds(heroData.level, heroData.rank);
}

void HeadInListView::SetCooldown() {
    charged_ = false;
    // Keeps the full length while the clock runs down; Update needs it to work out the filled
    // share.
    _cooldown = static_cast<float>(GetTime());
    Show(_dead, false);
    Show(_blackout, true);
    Show(_rollback, true);
    Show(Glow, false);
    transform().SetLocalScale({1, 1, 0});
    ColourAll(_select, _select, _select);
    // SetDead hides the hit-point image, so both living looks have to switch it on again.
    if (Engine::Image* hp = _hp.Get()) hp->gameObject().SetActive(true);
    Show(_lock, false);
    Show(SignEquip, false);
    Show(UpLevel, false);
    _timer.Start(_cooldown);
    counting_ = true;
    Engine::Log::Error("TimerUpdate");
}

void HeadInListView::SetCharged() {
    counting_ = false;
    charged_ = true;
    transform().SetLocalScale({1, 1, 0});
    _cooldown = 0;
    for (const auto* o : {&_dead, &_blackout, &_rollback, &_lock, &Glow}) Show(*o, false);
    Write(Count, "Tap<space=-0.25em>!");
    ColourAll(_select, _select, _select);
    if (Engine::Image* hp = _hp.Get()) hp->gameObject().SetActive(true);
    Show(UpLevel, false);
    Show(SignEquip, false);
}

void HeadInListView::SetDead() {
    counting_ = false;
    // Keeps Update from calling SetDead again in each later frame.
    dead_ = true;
    _cooldown = 0;
    Show(_dead, true);
    Show(_blackout, true);
    Show(_rollback, false);
    Show(Glow, false);
    Write(Count, "Lose");
    transform().SetLocalScale({1, 1, 0});
    ColourAll(_defaultBonus, _select, _select);
    Tint(_hp, _defaultBonus);
    if (Engine::Image* hp = _hp.Get()) hp->gameObject().SetActive(false);
    Show(_lock, false);
    Show(SignEquip, false);
    Show(UpLevel, false);
}

void HeadInListView::Update() {
#if WICKER_DEV_TOOLS
    if (DevKeys::Released('V')) SetCooldown();
    if (DevKeys::Released('B')) SetCharged();
    if (DevKeys::Released('N')) SetDead();
#endif
    if (IsBoss && !dead_) {
        const HeroView* view = heroView.Get();
        if (!view || view->CurrentHp() <= 0) {
            SetDead();
            return;
        }
    }
    if (!counting_) return;
    // Tested before the clock advances, so the frame that uses up the time still draws its text
    // and fill, and the head becomes charged in the next one.
    if (_timer.StartTime <= 0) {
        _timer.Stop();
        _timer.Clear();
        SetCharged();
        return;
    }
    _timer.Update(Engine::Time::DeltaTime());
    if (_cooldown > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%02dsec.", std::max(0, static_cast<int>(_timer.StartTime)));
        Write(Count, text);
        if (Engine::Image* fill = _fill.Get())
            fill->SetFillAmount(std::clamp((_timer.StartTime - _cooldown) / (0 - _cooldown), 0.f, 1.f));
    }
}
