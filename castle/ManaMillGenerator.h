#pragma once

#include "castle/TimedFill.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The mana mill's producer (published as instance() when created). Its fill
// runs on the device clock from a stored start ("ManaMillGenerator"), so it
// counts the time the game was closed: one mana per second times the mill's
// rate and its skin factor, for at most MAX_TIME seconds. Ready once 10 s have
// passed; GetMana collects into the save and starts a new fill. Idle while the
// save has no "Mill" slot.
class ManaMillGenerator : public Engine::Component {
public:
    static constexpr int MAX_TIME = 21600;

    bool timerMana = false;  // still filling
    int manaGenerator = 0;   // ready to collect
    float manaFillGenerator = 0;

    static ManaMillGenerator* instance() { return s_instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ResetManaTimer();
    void GetMana();

private:
    static inline Engine::Ref<ManaMillGenerator> s_instance;
    TimedFill _dateTimeMana{"ManaMillGenerator"};
};
