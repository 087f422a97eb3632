#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ArmatureComponent;
}

// Base of the components that say what a unit is: the hero view and the
// monster view derive from it and answer the questions the battle asks of a
// unit (is it a hero, its hit multiplier, its hut and fight team). The
// defaults answer for a plain unit with no hero or hut behind it. The static
// game-speed flag lives here because every unit's cooldowns read it.
class BattleUnit : public Engine::Component {
    static inline unsigned doubleSpeedSources_ = 0;

public:
    static constexpr std::string_view kHeroTag = "Enemy";
    static constexpr std::string_view kMonsterTag = "Defender";

    // Game-speed bonus: cooldowns and attack animations run twice as fast.
    static inline bool IsDoubleSpeed = false;
    static float SpeedFactor() { return IsDoubleSpeed ? 2.0f : 1.0f; }
    // The two effects that double the speed (the timed move-faster bonus and
    // the game-speed ticket) may overlap: the flag stays set until the later
    // of them ends.
    enum class DoubleSpeedSource : unsigned { MoveFaster = 1, SpeedTicket = 2 };
    static void SetDoubleSpeed(DoubleSpeedSource source, bool on) {
        const unsigned bit = static_cast<unsigned>(source);
        doubleSpeedSources_ = on ? (doubleSpeedSources_ | bit) : (doubleSpeedSources_ & ~bit);
        IsDoubleSpeed = doubleSpeedSources_ != 0;
    }
    // Both effects off (a new level scene).
    static void ClearDoubleSpeed() {
        doubleSpeedSources_ = 0;
        IsDoubleSpeed = false;
    }

    // The unit base on the object, or nullptr.
    static BattleUnit* Of(const Engine::GameObject* unit);

    // Hero questions.
    virtual bool IsHero() const { return false; }
    virtual int Mult() { return 1; }
    // The armature the death animation plays on; nullptr keeps the taker's own.
    virtual Engine::ArmatureComponent* DeathArmature() { return nullptr; }
    // When the death routine ends, before the object is destroyed.
    virtual void OnDeathFinished() {}

    // Monster questions: the unit's hut and the fight team sent against it.
    virtual bool HasHut() const { return false; }
    virtual bool IsBossHut() const { return false; }
    virtual int HutMaxNum() const { return 0; }
    // Index of unit among the hut's live units (spawn order), -1 when absent.
    virtual int HutUnitIndex(const Engine::GameObject& /*unit*/) const { return -1; }
    virtual int HutUnitCount() const { return 0; }
    // The fight team of the hut (no empty entries); false when the hut has no
    // newest unit or that unit has no fight-team list.
    virtual bool HutFightTeam(std::vector<Engine::GameObject*>& /*team*/) const { return false; }
    virtual std::string MissionId() const { return {}; }
    // The kill's hut bookkeeping: leave the hut's units and count the kill.
    virtual void OnKilledInHut() {}
    // Counts one more boss kill and returns the boss slot's kills so far.
    virtual int CountBossKill() { return 0; }
    // The fallback chest of an empty boss slot: its kill ends the level
    // although it gives no experience.
    virtual bool IsBossSlotChest() const { return false; }
    // The player's target highlight.
    virtual void SetMark(bool /*on*/) {}
};
