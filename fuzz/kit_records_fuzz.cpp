// The kit's stored records and configuration records, read the way the kit
// reads them: the text stands under each of the kit's preference keys (a
// plain value wins over a scrambled one, so this is the reading path), then
// the owners load and use what they read: the visited-times histogram and
// the last active time, stats, the trophy road, achievements and the loot
// boxes, whose timer runs once on what was loaded. The same text is also read
// as the authored achievement ladders and loot-box definitions.

#include "kit/Constants.h"
#include "kit/DateTime.h"
#include "kit/ObjectJson.h"
#include "kit/Persistence.h"
#include "kit_extras/AchievementData.h"
#include "kit_extras/Achievements.h"
#include "kit_extras/LootBoxController.h"
#include "kit_extras/Stats.h"
#include "kit_extras/TrophyRoad.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"

#include "fuzz/FuzzInput.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace WickerTools;
using Wicker::Item;

// These names are used twice, once to store the text and once to load it. Both sides must use the
// same constant, or the owner finds nothing under its key.
constexpr std::string_view kStatsKey = "FuzzStats";
constexpr std::string_view kRoadKey = "FuzzRoad";
constexpr std::string_view kAchievementsKey = "WickerTools_Achievements";

// The most visited time is asked before and after a visit is added, so the histogram is read both
// as it was loaded and after the update.
void VisitedTimes() {
    (void)Persistence::GetMostVisitedTime();
    (void)Persistence::GetLastActiveTime();
    Persistence::AddVisitedTime(DateTime::Now());
    (void)Persistence::GetMostVisitedTime();
    (void)Persistence::ELang();
}

// Goes through the keys the record itself holds, so each getter is asked for entries that exist.
// Every stored string is also put through the date parser, whatever it contains.
void StatsRecord() {
    const StatsData stats = Stats::Load(std::string(kStatsKey));
    // Either table may be absent after the load, so each is tested before it is dereferenced.
    if (stats.fData)
        for (const auto& [key, value] : *stats.fData) (void)stats.GetFloat(key);
    if (stats.sData)
        for (const auto& [key, value] : *stats.sData)
            (void)DateTime::ParseExact(stats.GetString(key), Stats::kDateFormat);
}

// Loads the road from the stored text against a small fixed configuration, then moves its progress
// and claims what is waiting. The configuration is passed by address and declared before the road,
// so it outlives it.
void Road() {
    TrophyRoadConfig config;
    config.saveKey = std::string(kRoadKey);
    // Three requirements stand against three rewards, and the last two are zero, which covers
    // levels that ask for no progress.
    config.requirements = {10, 0, 0};
    config.rewards = std::vector<Item>{Item("R", "zero", 1, 0), Item("R", "one", 1, 0), Item("R", "two", 2, 0)};
    std::unique_ptr<TrophyRoad> road = TrophyRoadStatics::Load(&config);
    if (!road) return;
    (void)TrophyRoadStatics::NormalizedProgress(road->currentProgress);
    (void)road->GetUnclaimedRewards();
    (void)road->UpdateProgress(25);
    // A copy, because ClaimReward works on the same road and may change its list while the loop
    // runs. An absent list becomes an empty one and nothing is claimed.
    const std::vector<int> waiting = road->unclaimedReward.value_or(std::vector<int>{});
    for (int level : waiting) {
        std::optional<Item> reward;
        (void)road->ClaimReward(level, reward);
    }
}

// Two ladders of two levels each, or the ladders the text itself holds.
AchievementsConfig Ladders(std::string_view text) {
    AchievementsConfig config;
    // Reading can succeed and still leave no list, so both the result and the value are checked
    // before the built-in ladders are skipped.
    if (!ObjectJson::Deserialize(text, config.data) || !config.data) {
        std::vector<AchievementData> levels;
        for (const char* id : {"kills", "wins"})
            for (int level = 0; level < 2; ++level) {
                AchievementData d;
                d.id = id;
                d.level = level;
                // Level 0 spans 0 to 10 and level 1 spans 10 to 20, so the progress of 15 asked
                // for in AchievementRecords falls within the second level.
                d.minMax = {level * 10, level * 10 + 10};
                d.reward = Item("R", id, level + 1, 0);
                levels.push_back(d);
            }
        config.data = std::move(levels);
    }
    // Called by hand once the data is in place, whichever ladders were chosen, so that it sees the
    // final list.
    config.OnEnable();
    return config;
}

// The text plays two parts here: it is the authored ladders, if it reads as such, and also the
// user's stored record. Ids in the record need not exist in the ladders, so the calls below also
// meet unknown ids.
void AchievementRecords(std::string_view text) {
    const AchievementsConfig config = Ladders(text);
    for (const std::string& id : config.GetAllAchievementsIds()) {
        (void)config.GetByProgress(id, 15);
        (void)config.GetRewardForLevel(id, 1);
    }
    std::optional<UserAchievementsData> user =
        Persistence::GetEncrypted<std::optional<UserAchievementsData>>(kAchievementsKey, std::nullopt);
    if (!user || !user->dataTable) return;
    (void)user->GetUnclaimedRewardsAmount();
    // The ids are collected first because UpdateProgress and ClaimReward act on the same record.
    // Walking its table directly would break if one of them added or removed an entry.
    std::vector<std::string> ids;
    for (const auto& [id, record] : *user->dataTable) ids.push_back(id);
    for (const std::string& id : ids) {
        if (AchievementData* record = user->Get(id)) (void)record->GetCurrentReward(&config);
        (void)user->UpdateProgress(&config, id, 12, false);
        (void)user->ClaimReward(&config, id);
    }
}

LootBoxData Box(const char* id, int seconds) {
    LootBoxData b;
    b.id = id;
    b.openConditions = Item("", "", 0, seconds);
    // Must match the key of the one gacha table that LootBoxes sets up.
    b.gachaId = "loot";
    b.rewardAmount = 2;
    return b;
}

void LootBoxes(std::string_view text) {
    LootBoxConfigSO config;
    std::vector<LootBoxData> authored;
    // Takes an authored list of 1 to 16 boxes. Unreadable text, an empty list or one of 17 falls
    // back to the two fixed boxes, which keeps the work per input bounded.
    if (ObjectJson::Deserialize(text, authored) && !authored.empty() && authored.size() <= 16)
        config.lootBoxes = std::move(authored);
    else
        config.lootBoxes = {Box("wood", 60), Box("SUPPLY_daily", 100)};
    config.GACHAData.boxes = {{"loot", {{std::make_shared<Item>("R", "coin", 1, 1), 1}}}};
    config.storeDataSettings.simultaneousOpeningBoxesCount = 1;
    // One slot holds a box with an opening time of 0 seconds and the other is empty, so both cases
    // are present in the configuration.
    config.storeDataSettings.slots = {std::make_shared<LootBoxData>(Box("SUPPLY_daily", 0)), nullptr};
    // Declared after config and so destroyed before it, while the configuration that the
    // controller holds by address is still alive.
    Engine::Runtime rt;
    auto* controller = Engine::GameObject::Create("boxes")->AddComponent<LootBoxController>();
    controller->data = &config;
    controller->BeginPlay();
    // The timer runs for a single frame of 1/60 second and is switched off before the slots are
    // acted on.
    controller->ToggleTickCoroutine(true);
    rt.Step(1.f / 60);
    controller->ToggleTickCoroutine(false);
    const int slots = static_cast<int>(controller->playerBoxes.slots.size());
    // The slot count comes from the controller after loading, not from the configuration above. At
    // most 16 slots are acted on, however many there are.
    for (int slot = 0; slot < slots && slot < 16; ++slot) {
        controller->SpeedUp(slot, 30);
        controller->BoxAction(slot, 1);
    }
    (void)controller->FreeSlotsAmount();
    (void)controller->OpeningBoxAmount(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    Engine::PrefStore store;
    // The store is a local, so the one installed before is remembered and put back at the end.
    // Leaving this one installed would keep a dangling pointer for the next run.
    Engine::PrefStore* previous = Engine::PlayerPrefs::Install(&store);
    Engine::ManualClockSource clock;
    // A fixed time, so that code reading the device clock behaves the same each time an input is
    // replayed.
    clock.Set(Engine::FromDateParts(2025, 6, 1, 12, 0));
    Engine::DeviceClock::Install(&clock);
    // All six keys are filled before any owner loads, since the steps below read their records
    // from this store.
    for (std::string_view key :
         {std::string_view(Constants::SaveKeys::VISITED_TIME), std::string_view(Constants::SaveKeys::LAST_ACTIVE_TIME),
          kStatsKey, kRoadKey, kAchievementsKey, LootBoxController::SAVE_FILE_KEY})
        Engine::PlayerPrefs::SetString(key, text);
    VisitedTimes();
    StatsRecord();
    Road();
    AchievementRecords(text);
    LootBoxes(text);
    // The clock is a local too and must be uninstalled before it goes out of scope.
    Engine::DeviceClock::Install(nullptr);
    Engine::PlayerPrefs::Install(previous);
    return 0;
}
