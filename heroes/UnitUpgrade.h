#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/CategoryShopType.h"
#include "shell/ui/HButton.h"

#include <array>
#include <string>

class HeroView;

// The level-up panel inside the hero card: the shown hero's level, tier and
// the stats of this and the next level, the player's mana and the price of
// the next level (its experience entry in mana plus a tenth of it in coins).
// The buy button takes both and raises the hero one level; when either is
// short it opens the shop's mana goods instead and spends nothing.
class UnitUpgrade : public Engine::Component {
public:
    static constexpr int kMaxShownLevel = 30;
    // The shop's category of mana goods.
    static constexpr CategoryShopType kShopMana = CategoryShopType::MANA;

    Engine::Event<> onUpgrade;
    Engine::Ref<Engine::GameObject> _up, _upSign;
    Engine::Ref<Engine::Slider> _tier;
    std::array<Engine::Ref<Engine::TextLabel>, 2> _hpUpgrade, _attackUpgrade;
    Engine::Ref<Engine::TextLabel> _nMaxLevel, _unitLevel, _totalXp;
    Engine::Ref<Engine::Animator> _animatorLevelUpVFX;
    Engine::Ref<HButton> _btnUpgrade;
    Engine::Ref<Engine::TextLabel> _upgradePrice;

    void Init(HeroView& hero);
    void UpdateButtons();
    void Upgrade();

    HeroView* Hero() const { return _hero.Get(); }
    // Mana and coins of the next level; both 0 at the last level or without a hero.
    int NeedMana() const;
    int NeedCoins() const { return NeedMana() / 10; }
    bool AtLastLevel() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<HeroView> _hero;
    int _counter = 0;
};
