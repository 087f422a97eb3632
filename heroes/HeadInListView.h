#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/HeroData.h"
#include "shell/ui/Clock.h"

#include <vector>

class HeroView;

// One round hero head of a head row: its selected, greyed and bonus-card
// looks and, for a boss-zone head, the special attack's cycle cooldown ->
// charged ("Tap!") -> cooldown, ending dead ("Lose") when its hero dies.
class HeadInListView : public Engine::Component {
public:
    bool IsBoss = false;
    HeroData heroData;
    Engine::Ref<HeroView> heroView;
    Engine::Ref<Engine::Image> Head, Body, Back, LevelI, ClassI, IconClass, BackHead, _backHp, _hp, _board, _fill;
    Engine::Ref<Engine::GameObject> Glow, SignEquip, UpLevel, _dead, _blackout, _rollback, _lock;
    // The resting marks: SleepObj holds one for a hero out of the fight
    // (SleepObjFight) and one for a hero in the heal home (SleepObjHeal).
    Engine::Ref<Engine::GameObject> SleepObj, SleepObjFight, SleepObjHeal;
    Engine::Ref<Engine::TextLabel> Level, Count, _openLvl;
    Engine::Ref<Engine::Button> Button;
    // The effects that turn the head grey.
    std::vector<Engine::Ref<Engine::Component>> uiEffects;
    Engine::Color _default = Engine::Color::White();
    Engine::Color _defaultBonus{0.6f, 0.6f, 0.6f, 1};
    Engine::Color _select = Engine::Color::White();
    float _cooldown = 0;

    bool IsCharged() const { return charged_; }
    bool IsSelected() const { return selected_; }

    void SelectedStyle(bool isSelected, bool isScale, bool isBonusCard);
    void GrayScale(bool greyScale);
    void SetSign(bool on);
    // Shows the resting mark (active), the fight one when isFight, else the
    // heal-home one.
    void SetSleep(bool active, bool isFight);
    // The heal-home mark is set and shown.
    bool IsHealing() const;
    // "Open at\n{lvl} lvl" under a locked card.
    void SetOpenLvlText(int lvl);
    void SetupScale(float scale);
    // A change of a hero record: the equip sign follows canEquip when the
    // record is this head's own (by name). No sender is connected yet.
    void EquipSign(const HeroData& hero);
    void SetCooldown();
    void SetCharged();
    void SetDead();
    // Boss cooldown seconds: (6 - level / 5) x class factor (archer 2,
    // warrior 3, else 4), never below 0.
    int GetTime() const;
    static int CooldownSeconds(int level, const std::string& rank);
    float FillAmount() const { return _hp ? _hp->fillAmount() : 0.f; }
    void SetHp(float fill);

    void Awake() override;
    void Update() override;

private:
    void ColourAll(Engine::Color images, Engine::Color iconClass, Engine::Color texts);
    void Show(const Engine::Ref<Engine::GameObject>& object, bool on);

    Clock _timer;
    bool counting_ = false;
    bool charged_ = false;
    bool selected_ = false;
    bool dead_ = false;
};
