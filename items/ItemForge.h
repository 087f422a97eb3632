#pragma once

#include "items/ItemCell.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextLabel.h"
#include "shell/Saver.h"
#include "shell/ui/HButton.h"

#include <array>
#include <functional>
#include <string>

// The forge page of the inventory window: every saved stack in a grid (the
// mergeable ones selectable, the rest grey), three furnace places, and a
// button that turns three copies of one item string into one copy of the
// next grade for 500 coins. Which stacks it takes is Saver::CanMerge, the
// same rule as the merge sign's.
class ItemForge : public Engine::Component {
public:
    static constexpr int kPrice = 500;
    static constexpr int kCopies = 3;

    Engine::Ref<Engine::GameObject> _parent;
    std::string _itemInv = "ItemCell";
    std::string _itemEmpty = "ItemEmpty";
    std::array<Engine::Ref<Engine::GameObject>, kCopies> _cells;
    Engine::Ref<HButton> _forgeBtn;
    Engine::Ref<HButton> _btnBack;
    Engine::Ref<Engine::GameObject> _forgeBtnGlow;
    Engine::Ref<Engine::TextLabel> _forgePrice;
    Engine::Ref<Engine::Animator> _furnaceAnimator;
    Engine::Ref<Engine::Animator> _boardInfoAnimator;

    // The coin wallet the forge pays with, filled by the castle when its
    // wallets are made. Unset, the forge pays from the save's coins by the
    // wallet's rule (enough coins: take them and answer true).
    struct WalletHooks {
        std::function<bool(int amount)> spendCoins;
    };
    static WalletHooks& Hooks();

    void Populate();
    int SelectedCount() const { return _selectedCount; }
    const std::string& SelectedItem() const { return _item; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Forge();
    void OnBack();
    void ItemClick(ItemCell* cell, const Saver::ItemsInventory& stack);
    void ClearCells();
    void UpdateForgeButton();
    Engine::Routine MergeAnimation();

    int _selectedCount = 0;
    std::string _item;
    Engine::Ref<ItemCell> _previous;
};
