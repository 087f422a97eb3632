#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Clock.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

// The top HUD's game-speed ticket: a tap opens the game-speed window with
// [minutes, gem price]; once that window raises ON_ACTIVATED_BONUS_GAME_SPEED
// the heroes run at double speed for `_activeTime` seconds, shown counting
// down, and the ticket takes no taps until it ends. Nothing is stored.
class TicketBonusGameSpeed : public Engine::Component {
public:
    enum class BonusState { NORMAL = 0, ACTIVATE = 1 };

    float _activeTime = 300;
    int _effectMultiplier = 2;
    int _anotherPrice = 10;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::TextLabel> _lblTimer, _xN;
    int _effectTime = 0;
    Clock _timer;
    BonusState _state = BonusState::NORMAL;

    void Awake() override;
    // The ticket loads itself when it starts, as the top bar would start it.
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Reset();
    void OnClick();
    void Activate();

    // The ticket's parts inside its place on the top bar.
    static TicketBonusGameSpeed* Build(Engine::GameObject& place);

private:
    Engine::Routine LabelRoutine();
    Engine::Routine Countdown();
    void Play(const char* state);

    Engine::RoutineHandle _routine;
    bool _counting = false;
};
