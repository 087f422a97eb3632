#pragma once

#include "items/ItemReward.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <vector>

// Shows what a chest held, already paid by the caller: opened with
// [ChestType, ItemReward or OfferItem], the chest of that kind stands on
// screen; a tap opens it, 2 s later (real time) the reward shows on its
// grade background (an item) or with its text (coins, gems, mana), and the
// window closes by itself 3.5 s after that or at the next tap.
class HWChestReward : public Widget {
public:
    static constexpr float kOpenSeconds = 2;
    static constexpr float kRevealSeconds = 3.5f;

    // One chest per ChestType, in enum order; each has an Animator with
    // "idle" and "Open_chest" and shows the open picture once opened.
    std::vector<Engine::Ref<Engine::GameObject>> _chests;
    Engine::Ref<Engine::Image> _back;
    Engine::Ref<Engine::Button> _btnTap;
    Engine::Ref<Engine::TextLabel> _tapText, _description;
    Engine::Ref<Engine::GameObject> _chestArmatureComponent;
    ItemReward _itemReward;
    bool _tap = false;
    bool _closeOnTap = false;

    static constexpr const char* kOpenSprite = "chest/open";
    static constexpr const char* kNewItemText = "You have a <#54E153>new</color> item!";

    void Awake() override;
    void Start() override;
    void Init(const ObjectArrayPtr& param) override;
    void Tap();

private:
    void Close();
    Engine::Routine Reveal();
    Engine::GameObject* RevealGroup() const;

    bool _closed = false;
};
