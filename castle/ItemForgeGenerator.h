#pragma once

#include "castle/TimedFill.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string_view>

// The forge building's producer (published as instance() when created): it
// readies one item every six hours of device clock, from a stored start
// ("ItemForgeGenerator"). Get takes a random item of kItems into the
// inventory with the reward popup when ready; any tap starts the fill over.
// Idle while the save has no "Forgery" slot.
class ItemForgeGenerator : public Engine::Component {
public:
    static constexpr int MAX_TIME = 21600;
    static constexpr std::array<std::string_view, 6> kItems = {"Sword2|0", "Armor2|0",    "Sword3|0",
                                                               "Armor3|0", "Necklace1|0", "Necklace2|0"};

    bool timerMana = false;
    int manaGenerator = 0;  // always 0
    float manaFillGenerator = 0;

    static ItemForgeGenerator* instance() { return s_instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ResetManaTimer();
    void Get();

private:
    static inline Engine::Ref<ItemForgeGenerator> s_instance;
    TimedFill _dateTimeMana{"ItemForgeGenerator"};
};
