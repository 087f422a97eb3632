#pragma once

#include "heroes/BoostType.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Clock.h"

#include <any>
#include <string>

// A boost's ticket on the level HUD: shows the stored count ("x{0}"), uses
// one boost on a tap (one tap, one boost: taps while a use is pending are
// ignored), then cools down for `_cooldown` seconds, which is also how long a
// potion works. Empty, it offers the shop's boosters. Bought boosters
// (ON_BUY_BOOST) add to the count, even during a cooldown.
class TicketBoost : public Engine::Component {
public:
    struct Boost {
        BoostType _type = BoostType::MEDICAL;
        int _count = 0;
        BoostType Type() const { return _type; }
        int Count() const { return _count; }
    };

    BoostType _type = BoostType::MEDICAL;
    float _cooldown = 120;
    int _level = 1;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Image> _cell;
    Engine::Sprite _cellOn, _cellOff;
    Engine::Ref<Engine::Image> _icon;
    Engine::Sprite _iconOn, _iconOff;
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::Button> _button, _add;
    Engine::Ref<Engine::TextLabel> _labelTimer, _labelCount;
    std::string _key = "BoostKeyDefault";
    Engine::Event<BoostType, bool> _onAction;
    int _count = 0;
    float _cooldownn = 0;
    Clock _timer;
    bool _styleOff = false;
    bool _debugMode = false;

    BoostType Type() const { return _type; }
    int Level() const { return _level; }
    bool IsCoolingDown() const { return _coolingDown; }
    bool IsPending() const { return _pending; }

    static const char* KeyOf(BoostType type);

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void Init(int count);
    void Show();
    void OnBuy(const std::any& payload);
    void Use();
    void OpenShop();
    void SetCharged();

private:
    void FullLook();
    void EmptyLook();
    void CountLabel();
    void StartEffect();
    void EndEffect();
    Engine::Routine UseRoutine();
    Engine::Routine Cooldown();

    bool _pending = false;
    bool _coolingDown = false;
    Engine::RoutineHandle _routine;
};
