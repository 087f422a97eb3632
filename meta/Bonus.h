#pragma once

#include "castle/BonusType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "shell/ui/IRandom.h"

#include <memory>
#include <string>
#include <vector>

// One random timed bonus of the authored list, or a copy of it in the draw
// pool. Copies take the weight they were drawn with as their own chance and
// keep the raised weight; they are never raised themselves.
class Bonus : public IRandom {
public:
    std::string name;
    BonusType _bonusType = BonusType::EXTRA_INCOME;
    int _rewardValue = 0;
    int _chance = 100;
    int _chanceUp = 100;
    bool isUp = false;
    int _min = 1;
    int _max = 80;
    float _rechargeDuration = 0;
    float _activeTime = 0;
    int _effectMultiplier = 0;
    int _anotherPrice = 0;
    Engine::Sprite _iconSprite;
    int _id = 0;

    Bonus() = default;
    explicit Bonus(int id) : _id(id) {}
    // A copy of `source` under its own id, or under `id`.
    static Bonus CopyOf(const Bonus& source);
    static Bonus CopyOf(int id, const Bonus& source);

    int Chance() const override { return isUp ? _chanceUp : _chance; }
    BonusType Type() const { return _bonusType; }
    int RewardValue() const { return _rewardValue; }
    int LevelMin() const { return _min; }
    int LevelMax() const { return _max; }
    float RechargeDuration() const { return _rechargeDuration; }
    float ActiveTime() const { return _activeTime; }
    int EffectMultiplier() const { return _effectMultiplier; }
    int AnotherPrice() const { return _anotherPrice; }
    const Engine::Sprite& IconSprite() const { return _iconSprite; }
    int Id() const { return _id; }
    void SetValue(int value) { _rewardValue = value; }
};

// The bonus on its way from a ticket through its window and the reward popup
// back to the ticket; every receiver acts only when it is the sender. The
// bonus is shared: the windows set the amount they pay on the ticket's copy.
struct BonusArgs {
    std::shared_ptr<Bonus> bonus;
    Engine::Ref<Engine::Component> sender;

    BonusArgs() = default;
    BonusArgs(std::shared_ptr<Bonus> b, Engine::Component* from) : bonus(std::move(b)), sender(from) {}
    bool From(const Engine::Component* c) const { return c && sender.Get() == c; }
};

// The authored bonus list.
class DataBonusStore {
public:
    std::vector<Bonus> _bonuses;
    const std::vector<Bonus>& Bonuses() const { return _bonuses; }

    // The game's list: the timed boosts and the instant pay-outs.
    static const DataBonusStore& Authored();
};
