#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <vector>

enum class DailyBonusState : int32_t { LOCKED = 0, AVAILABLE = 1, RECEIVED = 2 };
// The look of a day cell: an amount, a chest that changes with the state, or
// the last day's super epic chest.
enum class DailyBonusType : int32_t { CURRENCY = 0, CHEST_DEFAULT = 1, CHEST_MAGIC = 2 };

// The pictures the day cells share: background and header by state, the
// chest icon (0 available, 1 locked or received) and the tints (0 normal,
// 1 received).
struct DailyBonusResources {
    std::vector<Engine::Sprite> _cells, _headers, _icons;
    std::vector<Engine::Color> _colors;

    const std::vector<Engine::Sprite>& Cells() const { return _cells; }
    const std::vector<Engine::Sprite>& Headers() const { return _headers; }
    const std::vector<Engine::Sprite>& Icons() const { return _icons; }
    const std::vector<Engine::Color>& Colors() const { return _colors; }
};

// One day cell of the daily prizes window. Its state sets its look; a tap on
// the window takes the available cell, whose "Click" animation then raises
// ON_CLICK_ITEMS_DAILY, which closes the window.
class ItemDailyBonus : public Engine::Component {
public:
    static constexpr const char* CLAIM = "Claim<space=-0.25em>!";
    static constexpr const char* LABEL_MAGIC_CHEST = "Get a super epic chest<space=-0.25em>!";
    // The taken cell's close waits its animation less this.
    static constexpr float kClickLead = 0.87f;

    DailyBonusType _type = DailyBonusType::CURRENCY;
    Engine::Ref<Engine::Image> _cell, _header, _icon;
    Engine::Ref<Engine::TextLabel> _amount, _labelClaim;
    Engine::Ref<Engine::GameObject> _glow, _check;
    Engine::Ref<Engine::Animator> _animator;
    DailyBonusResources _resources;

    DailyBonusState State() const { return _state; }
    bool IsClicked() const { return _isClick; }

    void Init(DailyBonusState state);
    void SetState(DailyBonusState state);
    void SetCount(int count);
    void AnimationEmergencePlay();
    void OnClick();

private:
    Engine::Routine SelectAfterEmergence();
    Engine::Routine CloseAfterClick();

    DailyBonusState _state = DailyBonusState::LOCKED;
    bool _isClick = false;
};
