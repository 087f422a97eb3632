#pragma once

#include "meta/Bonus.h"
#include "meta/HPBonusStore.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Clock.h"

#include <any>
#include <memory>

class UIHandler;

// The second HUD ticket: while a timed bonus of the main ticket runs it
// offers one instant bonus (extra income, gems, a chest or mana) from the
// main ticket's pool for 60 s, opens its window on a tap and recharges after
// the bonus was taken, declined or missed. A failed draw goes back to
// waiting and is tried again at most once a second.
class BonusAdditional : public Engine::Component {
public:
    static constexpr float kRetrySeconds = 1;

    HPBonusStore::BonusState _state = HPBonusStore::BonusState::ALIVE;
    std::shared_ptr<Bonus> _currentBonus;
    bool isActive = false;
    Engine::Ref<HPBonusStore> _hPBonusStore;
    Engine::Ref<Engine::Button> _btnTicketHeal;
    Engine::Ref<Engine::Button> _btnTicketInsta;
    Engine::Ref<Engine::Image> _ticketIcon;
    Engine::Ref<Engine::TextLabel> _labelLifetime;
    Clock _timer;
    float _lifetime = 60;
    Engine::Ref<::UIHandler> UIHandler;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Tap();
    void Refresh(const std::any& args);
    void Activate(const std::any& args);

private:
    void CreateOffer();
    void RefreshSelf();
    void RestartTimer(float seconds);
    Engine::Routine Countdown();
    bool Mine(const std::any& args) const;

    Engine::RoutineHandle _routine;
    double _nextTry = 0;
};
