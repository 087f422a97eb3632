/*
 * Checks a day-long roulette timer and the wheel's reward formula. The timer tests run on a
 * hand-driven clock, so waits are exact and pass without sleeping: they write keys to the
 * preference store, make a RouletteChange and compare the text it returns or the counter it
 * leaves. The reward test needs neither clock nor store; it fills a ConfigRoulette directly and
 * asks for rewards inside and outside its tables.
 */
#include "meta/RouletteChange.h"

#include "meta/ConfigRoulette.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using Engine::DeviceClock;
using Engine::PlayerPrefs;

class RouletteChangeTest : public ::testing::Test {
protected:
    RouletteChangeTest() {
        Engine::Log::SetEcho(false);
        DeviceClock::Install(&clock);
    }
    // The installed source is a member of this fixture, so it has to be taken out before that
    // member is destroyed.
    ~RouletteChangeTest() override { DeviceClock::Install(nullptr); }

    Engine::ManualClockSource clock{Engine::FromDateParts(2026, 6, 10, 12)};
};

TEST_F(RouletteChangeTest, TheNameFollowsTheWaitAndTheSpinsUsed) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // the standard roulette's time key
        int used;
        const char* expected;
    };
    const std::string inAnHour = DeviceClock::TicksText(DeviceClock::NowTicks() + Engine::kTicksPerHour);
    const std::string anHourAgo = DeviceClock::TicksText(DeviceClock::NowTicks() - Engine::kTicksPerHour);
    const Case cases[] = {
        {"no wait stored, none used", std::nullopt, 0, "Free"},
        {"the wait is over, one used", anHourAgo, 1, "Buy"},
        {"five used", anHourAgo, 5, "Buy"},
        {"six used", anHourAgo, 6, "ADS"},
        {"still waiting", inAnHour, 0, "Buy"},
        {"a bad time text reads as now", std::string("soon"), 0, "Free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives each pass, so the key is dropped first; a case with no stored time
        // would otherwise read one left by an earlier case.
        PlayerPrefs::DeleteKey(RouletteChange::kStandardKey);
        if (c.stored) PlayerPrefs::SetString(RouletteChange::kStandardKey, *c.stored);
        PlayerPrefs::SetInt(RouletteChange::kRouletteUsedKey, c.used);
        RouletteChange roulette;
        EXPECT_EQ(roulette.GetName(), c.expected);
    }
}

TEST_F(RouletteChangeTest, ADayWaitIsStoredAndCountedDown) {
    RouletteChange roulette;
    PlayerPrefs::SetInt(RouletteChange::kBonusReelSpinKey, 3);
    roulette.Start();
    EXPECT_EQ(roulette.countFree, 3);
    RouletteChange::SetTime("wheel");
    clock.AdvanceSeconds(90 * 60);
    // A day less the 90 minutes passed leaves 22 h 30 m. The next 23 hours make 24 h 30 m in all,
    // past the end, hence "Play".
    EXPECT_EQ(roulette.GetTimeOff(RouletteChange::GetTime("wheel")), "22h. 30m.");
    clock.AdvanceSeconds(23 * 3600);
    EXPECT_EQ(roulette.GetTimeOff(RouletteChange::GetTime("wheel")), "Play");
    roulette.Play();
    roulette.Play();
    EXPECT_EQ(PlayerPrefs::GetInt(RouletteChange::kRouletteUsedKey), 2);
}

TEST(ConfigRouletteTest, TheRewardIsBaseTimesSlotTimesXHeldToItsTables) {
    ConfigRoulette config;
    config._baseValueByLevel = {10, 20, std::numeric_limits<int32_t>::max()};
    config._volumeRewardMult.Reward = {1, 3};
    config.X_value = 2;
    struct Case {
        int level, slot, expected;
    };
    // 10 x 1 x 2 = 20 and 20 x 3 x 2 = 120. The third product exceeds int32 and is held at its
    // maximum; a level or slot outside the tables gives 0.
    for (const Case& c : {Case{0, 0, 20}, Case{1, 1, 120}, Case{2, 1, std::numeric_limits<int32_t>::max()},
                          Case{3, 0, 0}, Case{-1, 0, 0}, Case{0, 2, 0}})
        EXPECT_EQ(config.GetReward(c.level, c.slot), c.expected) << c.level << "/" << c.slot;
}

}  // namespace
