#pragma once

#include "meta/Bonus.h"
#include "meta/BonusStore.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Clock.h"
#include "shell/ui/Widget.h"

#include <any>
#include <memory>
#include <optional>

// The HUD's bonus ticket. 3 s after the level starts (never on a boss level)
// it offers a bonus drawn from the pool for 60 s; a tap opens the kind's
// window with [bonus, this panel] and freezes the countdown. A bonus taken
// through the reward popup (ON_ACCRUAL_BONUS) runs for its active time or
// acts at once; after it, or after a decline or a missed offer, the ticket
// hides for the bonus's recharge time and then offers the next one.
class HPBonusStore : public Widget {
public:
    enum class BonusState : int32_t { ALIVE = 0, ACTIVATE = 1, REFRESH = 2 };
    static constexpr float kStartDelay = 3;

    std::unique_ptr<BonusStore> _store;
    std::shared_ptr<Bonus> _currentBonus;
    Bonus _bonusHeal;
    const DataBonusStore* _data = &DataBonusStore::Authored();
    Engine::Ref<Engine::Button> _btnTicket, _btnTicketHeal;
    Engine::Ref<Engine::GameObject> _progressBar;
    Engine::Ref<Engine::TextLabel> _label, _labelLifetime;
    Engine::Ref<Engine::Image> _fill, _ticketIcon;
    // What the panel shows: on in ALIVE and ACTIVATE.
    Engine::Ref<Engine::GameObject> _ticketGroup;
    Clock _timer;
    BonusState _state = BonusState::ALIVE;
    bool isActiveBonus = false;
    float _lifetime = 60;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Create();
    void OpenWindow();
    // An instant bonus from the shared pool (up to 10 draws), or none.
    std::shared_ptr<Bonus> CreateInsta();

    // Hub handlers.
    void ChanceUp(const std::any& kind);
    void ChanceDown(const std::any& kind);
    void Refresh(const std::any& args);
    void Activate(const std::any& args);
    void Accrual(const std::any& args);
    void Repeal(const std::any& args);

private:
    bool Mine(const std::any& args) const;
    void RestartTimer(float seconds);
    Engine::Routine Timer();
    void TimerEnd();
    void SetVisible(bool on);
    Engine::Routine StartAfterDelay();
    void RefreshSelf();

    Engine::RoutineHandle _routine;
};
