#pragma once

#include "items/InventoryTabMenu.h"
#include "items/ItemGroup.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "shell/HeroData.h"
#include "shell/ui/HButton.h"
#include "shell/ui/Widget.h"

#include <string>

// The inventory window: the saved item stacks of the selected tab as a
// scrolled grid (every matching stack, at least 30 places), a tap opening
// the item card (to view, or to equip when opened for a hero), and a second
// page with the forge once a "Forgery" exists. Arguments: [0] ItemGroup* or
// none (all items), [1] HeroData* or none, [2] int slot, [3] any: open on the
// forge page. It closes when an item is put on or taken off anywhere.
class HWInventory : public Widget {
public:
    Engine::Ref<InventoryTabMenu> _inventoryTabMenu;
    HeroData* _heroData = nullptr;
    int _backToSlot = 0;
    Stowline::ItemGroup* _itemGroup = nullptr;
    Engine::Ref<Engine::GameObject> _parent;
    std::string _itemInv = "ItemCell";
    std::string _itemEmpty = "ItemEmpty";
    Engine::Ref<HButton> _close, _btnForgeItems, _btnForgeGrey, _btnForgeBackToInventory;
    Stowline::ItemGroup* _allGroup = nullptr;
    Engine::Ref<Engine::CanvasGroup> _mainGroup, _forgeGroup;
    Engine::Ref<Engine::Animator> _furnaceAnimator;
    Engine::Ref<Engine::Animator> _forgeNeededClass;

    using Widget::Show;
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void Select(Stowline::ItemGroup* itemGroup);
    void Populate();
    bool IsClosing() const { return _closing; }
    bool OnForgePage() const { return _onForge; }

    // The five HUD groups in this window's order (19, 20, 21, 22, 14).
    static void SendHudGroups(bool show);

private:
    void Populate(Stowline::ItemGroup* group);
    void ItemClick(const std::string& s, int slot);
    void OpenForge();
    void BackToItems();
    void OnClose() { Hide(); }

    bool _closing = false;
    bool _onForge = false;
};
