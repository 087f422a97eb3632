/*
 * Turns game happenings into named analytics events: an operation builds its parameter table and
 * usually passes it through Send, which appends the common keys and hands it to AnalyticsManager.
 * Once-only events are guarded by PlayerPrefs keys, so the guard holds across launches. The
 * surviving instance starts the timer service before its first event, because the common keys read
 * play time and session number from it. Fights enter the instance's open list in StartFight and
 * leave it through ReportMonster as a win or ReportHero as a loss, both ending in Battle.
 */
#include "services/AnalyticsMediatorManager.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsTimerService.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <algorithm>

using namespace Engine;

namespace {

constexpr const char* kStartedDt = "StartedDt";
constexpr const char* kInstall = "install";
constexpr const char* kTutorialFinish = "tutorial_finish";
constexpr const char* kContentEnd = "content_end";
constexpr const char* kBattleTryCount = "BattleTryCount";
constexpr const char* kRewardWatched = "rewardWatched";

// .NET's binary form of a local date: the UTC ticks with the "local" kind bit.
constexpr std::uint64_t kLocalKindBit = 0x8000000000000000ULL;
// Drops the top two bits, which hold the date kind, and keeps the 62-bit tick count.
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

// The operations send their numbers as decimal strings, 15 as "15"; the common keys bypass this
// and stay integers.
std::string Text(int value) { return std::to_string(value); }

}  // namespace

const char* ToString(CurrencyType type) { return type == CurrencyType::hard ? "hard" : "other"; }

const char* ToString(CurrencyName name) {
    switch (name) {
        case CurrencyName::Gems:
            return "Gems";
        case CurrencyName::Mana:
            return "Mana";
        // Coins leaves the switch for the shared return below, which also gives a name to a value
        // outside the enum.
        case CurrencyName::Coins:
            break;
    }
    return "Coins";
}

// ---- lifecycle -------------------------------------------------------------

void AnalyticsMediatorManager::Awake() {
    // The first instance wins: a later copy removes itself. Start and OnDestroy repeat the
    // comparison, so a copy on its way out neither sends launch events nor clears the hook.
    if (m_instance.IsValid() && m_instance.Get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    m_instance.Reset(this);
    Object::DontDestroyOnLoad(&gameObject());
    // The lambda captures nothing and calls a static operation, so the hook holds no pointer to
    // this object.
    Saver::Hooks().itemGet = [](const std::string& name, const std::string& rarity, const std::string& placement) {
        item_get(name, rarity, placement);
    };
}

void AnalyticsMediatorManager::OnDestroy() {
    if (m_instance.Get() != this) return;
    Saver::Hooks().itemGet = nullptr;
    m_instance.Reset();
}

void AnalyticsMediatorManager::Start() {
    if (m_instance.Get() != this) return;
    if (!PlayerPrefs::HasKey(kStartedDt)) {
        // The kind bit is the sign bit once the value is read as signed, so the stored text is a
        // negative number. GetStartDt casts back to unsigned before it tests the bit.
        const auto binary = static_cast<std::uint64_t>(DeviceClock::UtcNowTicks()) | kLocalKindBit;
        PlayerPrefs::SetString(kStartedDt, std::to_string(static_cast<std::int64_t>(binary)));
    }
    // Must come before the first Send: Begin opens the session and counts it, so session_start
    // already carries the new session number.
    AnalyticsTimerService::Instance()->Begin(TimeCheatPrevention{});
    // The flag is static and outlives this object, so a manager created again in the same process
    // sends no second session_start.
    if (!launch) {
        const Saver* saver = Game::Data::saver;
        Send("session_start",
             {{"hard_currency", Text(saver ? saver->hard : 0)}, {"soft_currency", Text(saver ? saver->soft : 0)}});
        launch = true;
    }
    if (!PlayerPrefs::HasKey(kInstall)) {
        // Goes straight to the facade instead of through Send, so the table stays empty, without
        // the common keys.
        AnalyticsManager::CustomEvent("install", AnalyticsParams{}, false);
        PlayerPrefs::SetInt(kInstall, 1);
    }
}

void AnalyticsMediatorManager::OnApplicationPause(bool paused) {
    // A paused mobile app can be ended without another callback, so the flags and counters are
    // written out now.
    if (paused) PlayerPrefs::Save();
}

// ---- sending ---------------------------------------------------------------

void AnalyticsMediatorManager::AddCommonKeys(AnalyticsParams& params) {
    const Saver* saver = Game::Data::saver;
    // The saved level counts from zero and the events from one: level 2 is sent as 3, and a
    // missing saver gives 1. Widening before the addition keeps the largest int from overflowing.
    const std::int64_t levelNumber = static_cast<std::int64_t>(saver ? saver->level : 0) + 1;
    AnalyticsTimerService* timer = AnalyticsTimerService::Instance();
    params.TryAdd("level_number", levelNumber);
    params.TryAdd("level_name", levelNumber);
    // Without a timer service, time and session both fall back to 0 and the event is still sent.
    params.TryAdd("time", std::int64_t{timer ? timer->TotalTime() : 0});
    params.TryAdd("session_id", std::int64_t{timer ? timer->SessionNum() : 0});
}

void AnalyticsMediatorManager::Send(const std::string& event, AnalyticsParams params) {
    AddCommonKeys(params);
    AnalyticsManager::CustomEvent(event, params, false);
}

// The currency name follows from the type alone: hard is sent as Gems and anything else as Coins.
// The amount and the balance after it are sent as given, with no check that they agree.
void AnalyticsMediatorManager::SpendHard(const std::string& itemName, int amount, CurrencyType currencyType,
                                         const std::string& placement, int totalAfter) {
    Send("currencyspend", {{"placement", placement},
                           {"item", itemName},
                           {"currency_type", std::string(ToString(currencyType))},
                           {"currency_name", std::string(currencyType == CurrencyType::hard ? "Gems" : "Coins")},
                           {"value", Text(amount)},
                           {"total", Text(totalAfter)},
                           {"placement_type", std::string("main")}});
}

void AnalyticsMediatorManager::CurrencyGet(const std::string& placement, int amount, CurrencyType currencyType,
                                           int totalAfter, const std::string& placementType) {
    // The filter sits only in this overload. A caller that names the currency goes straight to the
    // other one, so Mana from "Mine" is sent.
    if (placement == "Mine") return;
    CurrencyGet(placement, amount, currencyType,
                currencyType == CurrencyType::hard ? CurrencyName::Gems : CurrencyName::Coins, totalAfter,
                placementType);
}

// Type and name are independent here; nothing checks that they match.
void AnalyticsMediatorManager::CurrencyGet(const std::string& placement, int amount, CurrencyType currencyType,
                                           CurrencyName currencyName, int totalAfter,
                                           const std::string& placementType) {
    Send("currencyget", {{"placement", placement},
                         {"currency_type", std::string(ToString(currencyType))},
                         {"currency_name", std::string(ToString(currencyName))},
                         {"value", Text(amount)},
                         {"total", Text(totalAfter)},
                         {"placement_type", placementType}});
}

// The quest type argument is not read: quest_type is "main" whatever the caller passes.
void AnalyticsMediatorManager::Quest(int questNumber, const std::string& questId, int /*questType*/,
                                     const std::string& status) {
    Send("quest", {{"quest_number", Text(questNumber)},
                   {"quest_name", questId},
                   {"quest_type", std::string("main")},
                   {"status", status}});
}

void AnalyticsMediatorManager::Tutor(int step, const std::string& stepName) {
    // Steps up to 5 go out as tutorial, later ones as soft_tutorial with its step fixed at "1".
    // Steps 4, 5, 5, 7 send tutorial, tutorial, tutorial_finish, tutorial, soft_tutorial.
    if (step <= 5) {
        Send("tutorial", {{"step", Text(step)}, {"step_name", stepName}});
        if (step < 5) return;
    } else {
        Send("soft_tutorial", {{"tutorial_name", stepName}, {"step", std::string("1")}, {"step_name", stepName}});
    }
    // Step 5 and every later step reach this check, so the finish is still sent, once, for a
    // player whose step 5 was never reported.
    if (!PlayerPrefs::HasKey(kTutorialFinish)) {
        Send("tutorial_finish", {});
        PlayerPrefs::SetInt(kTutorialFinish, 1);
    }
}

void AnalyticsMediatorManager::building_upgrade(const std::string& buildingName, const std::string& buildingLevel) {
    Send("building_upgrade", {{"building_name", buildingName}, {"building_level", buildingLevel}});
}

void AnalyticsMediatorManager::item_get(const std::string& itemName, const std::string& itemRarity,
                                        const std::string& placement) {
    AnalyticsParams params{{"item_name", itemName}, {"item_rarity", itemRarity}};
    // An empty placement leaves the key out instead of sending an empty string.
    if (!placement.empty()) params.Set("placement", placement);
    Send("item_get", std::move(params));
}

void AnalyticsMediatorManager::item_upgrade(const std::string& itemName, const std::string& itemRarity) {
    Send("item_upgrade", {{"item_name", itemName}, {"item_rarity", itemRarity}});
}

void AnalyticsMediatorManager::hero_upgrade(const std::string& heroClass, const std::string& heroLevel) {
    Send("hero_upgrade", {{"hero_class", heroClass}, {"hero_level", heroLevel}});
}

void AnalyticsMediatorManager::hero_get(const std::string& heroClass, const std::string& placement) {
    Send("hero_get", {{"hero_class", heroClass}, {"placement", placement}});
}

void AnalyticsMediatorManager::Progress(const std::string& name) {
    AnalyticsTimerService* timer = AnalyticsTimerService::Instance();
    // The same name fills both level keys, and count_24h is the number of whole day intervals
    // since the first run, 0 on the first day.
    Send("level_step", {{"level_sub", name},
                        {"level_sub_name", name},
                        {"count_24h", Text(timer ? timer->TotalDaysSinceFirstRun() : 0)}});
}

void AnalyticsMediatorManager::level() { Send("level", {}); }

void AnalyticsMediatorManager::BonusChest(int count) { Send("bonus_chest", {{"count", Text(count)}}); }

void AnalyticsMediatorManager::ContentEnd() {
    if (PlayerPrefs::HasKey(kContentEnd)) return;
    // Like install, this bypasses Send and carries no common keys.
    AnalyticsManager::CustomEvent("content_end", AnalyticsParams{}, false);
    PlayerPrefs::SetInt(kContentEnd, 1);
}

void AnalyticsMediatorManager::RV_getNoAds(const std::string& placement) {
    Send("rewarded_get", {{"Placement", placement}, {"placement_type", std::string("main")}});
    // The count is kept across launches and starts from 0 when the key is missing.
    PlayerPrefs::SetInt(kRewardWatched, PlayerPrefs::GetInt(kRewardWatched, 0) + 1);
}

std::int64_t AnalyticsMediatorManager::GetStartDt() {
    if (!PlayerPrefs::HasKey(kStartedDt)) return 0;
    const auto binary = DeviceClock::ParseTicks(PlayerPrefs::GetString(kStartedDt));
    // Text that does not parse is treated like a missing date.
    if (!binary) return 0;
    const auto raw = static_cast<std::uint64_t>(*binary);
    const auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
    // A value without the local bit is returned as its plain ticks. With the bit the ticks are
    // UTC, so the local offset for them is added: at one hour ahead the result is 36,000,000,000
    // ticks larger.
    if ((raw & kLocalKindBit) == 0) return ticks;
    return ticks + DeviceClock::LocalOffsetTicks(ticks);
}

// ---- fights ----------------------------------------------------------------

void AnalyticsMediatorManager::StartFight(const FightTarget& target) {
    AnalyticsMediatorManager* self = m_instance.Get();
    if (!self) return;
    FightData fight;
    fight.EnemyPower = target.power;
    fight.MissionId = target.missionId;
    int levels = 0, damage = 0, hitpoints = 0;
    for (const FightMember& member : target.fighters) {
        // Empty slots are skipped before anything is counted, so PartyCount equals the number of
        // stored fighters at the start.
        if (!member.unit) continue;
        ++fight.PartyCount;
        fight.Fighters.push_back(member.unit);
        // Each rank is followed by a bar, the last one too: "Warrior|Archer|". A fighter without
        // hero data adds no name but still counts in the party size and the totals.
        if (member.hasHeroData) fight.Team += (member.rank.empty() ? std::string("Adventurer") : member.rank) + "|";
        levels += member.level;
        damage += member.damage;
        hitpoints += member.hitpoints;
    }
    // Sums in the order levels/damage/hitpoints: members 0, 10, 100 and 2, 12, 80 give "2/22/180".
    fight.PartyPower = Text(levels) + "/" + Text(damage) + "/" + Text(hitpoints);
    // Keeps at most one open fight per mission; a replaced fight is dropped without a report. This
    // has to run before the push below, which moves the mission id out of the local record.
    std::erase_if(self->_fightDatas, [&](const FightData& open) { return open.MissionId == fight.MissionId; });
    self->_fightDatas.push_back(std::move(fight));
}

void AnalyticsMediatorManager::ReportMonster(const std::string& missionId) {
    AnalyticsMediatorManager* self = m_instance.Get();
    if (!self) return;
    auto it = std::find_if(self->_fightDatas.begin(), self->_fightDatas.end(),
                           [&](const FightData& open) { return open.MissionId == missionId; });
    if (it == self->_fightDatas.end()) return;
    // Taken out before the erase, which destroys the element. As the fight has left the list
    // before it is sent, a second report for the mission finds nothing.
    FightData fight = std::move(*it);
    self->_fightDatas.erase(it);
    self->Battle(fight, "win");
}

void AnalyticsMediatorManager::ReportHero(const GameObject& hero) {
    AnalyticsMediatorManager* self = m_instance.Get();
    if (!self) return;
    // Lost fights are collected first and sent after the walk, because listeners to the dispatched
    // event may start or end fights and so change the list being iterated.
    std::vector<FightData> lost;
    for (auto it = self->_fightDatas.begin(); it != self->_fightDatas.end();) {
        auto& fighters = it->Fighters;
        const auto before = fighters.size();
        std::erase_if(fighters, [&](const Ref<GameObject>& f) { return f.Get() == &hero; });
        // The size comparison limits a loss to fights this hero was in; a fight stored with no
        // fighters is not lost by somebody else's death. Survivors keep the fight open, and its
        // recorded party size and power stay as they were at the start.
        if (fighters.size() != before && fighters.empty()) {
            // Reported once: the lost fight leaves the list.
            lost.push_back(std::move(*it));
            it = self->_fightDatas.erase(it);
        } else {
            ++it;
        }
    }
    for (const FightData& fight : lost) {
        self->Battle(fight, "lose");
        Dispatcher::Send(HEvent::ON_HEROES_LOSE);
    }
}

void AnalyticsMediatorManager::Battle(const FightData& fight, const std::string& result) {
    // The number sent is the losses since the last win, read before the update: lose, lose, win
    // sends 0, 1, 2 and leaves 0 stored. One counter serves all missions.
    const int tries = PlayerPrefs::GetInt(kBattleTryCount, 0);
    PlayerPrefs::SetInt(kBattleTryCount, result == "lose" ? tries + 1 : 0);
    Send("Battle", {{"party_count", Text(fight.PartyCount)},
                    {"characters_name", fight.Team},
                    {"enemy_power", fight.EnemyPower},
                    {"party_power", fight.PartyPower},
                    {"level_sub", fight.MissionId},
                    {"level_sub_name", fight.MissionId},
                    {"result", result},
                    {"try", Text(tries)}});
}
