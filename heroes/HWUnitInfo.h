#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <array>
#include <string>
#include <vector>

class HeadsList;
class HealthBar;
class HeroView;
class ItemBonusProvider;
class UnitUpgrade;
struct HeroData;
namespace Stowline {
class ItemGroup;
}

// The hero card: one hero of the field with its class, display name, level-up
// panel, attack and hit points with the share its items add, a preview of its
// figure, its three equipment slots, the inventory's items that would improve
// it (and a button wearing them all), a head row of every hero on the field to
// switch to, and the class change. Opened by name with [hero] or [nothing]
// (then the hero last shown, else one of the field); with no hero on the field
// it does not open.
class HWUnitInfo : public Widget {
public:
    struct ButtonItemGroup {
        Stowline::ItemGroup* ItemGroup = nullptr;
        // Child 0 holds the worn item's icon, child 1 is the slot's marker,
        // child 2 (when there) the sign of an empty slot.
        Engine::Ref<Engine::Button> button;
        int saverIndex = 0;
    };

    Engine::Ref<Engine::TextLabel> _unitName, _unitClass, _unitAttack, _unitHp;
    Engine::Ref<Engine::Image> _attackBoard, _hpBoard, _classIcon;
    Engine::Sprite _green = "stat_back_bonus", _dark = "stat_back";
    Engine::Ref<Engine::Button> _btnClassChange, _btnClose, _btnItems, _btnAuto;
    Engine::Ref<Engine::GameObject> _primaryIcon;
    std::string _itemPrefab = "ItemCell";
    Engine::Ref<Engine::GameObject> _allEquiped, _equipParent, _handItemPosition;
    Engine::Ref<HealthBar> _healthBar;
    const ItemBonusProvider* _bonusProvider = nullptr;
    Engine::Ref<HeadsList> _headsList;
    Engine::Ref<Engine::Animator> _animationCantChangeClass;
    // Shown when the class change is refused, with the reason.
    Engine::Ref<Engine::GameObject> _cantChangeClassHint;
    Engine::Ref<UnitUpgrade> _unitUpgrade;
    Stowline::ItemGroup* _allItems = nullptr;
    Engine::Ref<Engine::GameObject> _signEquip;
    std::array<ButtonItemGroup, 3> _buttons;
    // Size of the figure preview (doubled for an archer).
    float previewScale = 200;

    // The hero last shown by any card.
    static inline Engine::Ref<HeroView> _hv;
    static const std::array<const char*, 10>& Names();

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void ShowUnitInfo(HeroView& hero);
    void UpdateButtons();
    void UpdateEquip();
    void UpdateBonus();
    void UpdateHeadList();
    void Equip();
    void ClassChange();
    void ShowAllItems();
    void ItemClick(const std::string& item, int slot);

    HeroView* Shown() const { return _shown.Get(); }
    HeroData* Data() const;
    const std::vector<std::string>& Recommended() const { return _equip; }
    Engine::GameObject* Preview() const { return _armature.Get(); }
    bool IsClosing() const { return _closing; }

private:
    void OpenSlot(int button);
    void SendHud(bool show);
    const ItemBonusProvider* Bonuses() const;

    Engine::Ref<HeroView> _shown;
    Engine::Ref<Engine::GameObject> _armature;
    std::vector<std::string> _equip;
    int _position = -1;
    bool _closing = false;
};
