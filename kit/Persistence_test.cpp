/*
 * Runs Persistence against a private preference store and a manual clock, checking both the
 * returned values and the raw entries left in the store. The fixture installs the two before each
 * test and takes them out afterwards, so no test sees another's data or the real time. Several
 * tests write store entries directly to imitate plain values, damaged text or short histograms,
 * which the saving functions would not produce. Log captures count the messages that a failed read
 * may emit.
 */
#include "kit/Persistence.h"

#include "kit/Guid.h"
#include "platform/core/DeviceClock.h"
#include "platform/storage/PrefStore.h"

#include <gtest/gtest.h>

#include <memory>

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PlayerPrefs;

namespace {

// Mixes text, a number and an enum, so a round trip covers more than a single scalar.
struct Hero {
    std::string name;
    int level = 0;
    Constants::ELang lang = Constants::ELang::NONE;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("level", level);
        v("lang", lang);
    }
};

// Owns the store and the clock, which the code under test reaches through global pointers.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Install hands back the store that was active, which TearDown puts back.
        previous = PlayerPrefs::Install(&store);
        // 2024-03-05 09:15 local, one hour east of UTC.
        clock.Set(Engine::FromDateParts(2024, 3, 5, 8, 15));
        // The clock is set in UTC, so 08:15 plus 3600 seconds reads as 09:15 local.
        clock.SetOffsetSeconds(3600);
        Engine::DeviceClock::Install(&clock);
    }
    // Both globals must stop pointing at the fixture's members before those are destroyed.
    void TearDown() override {
        Engine::DeviceClock::Install(nullptr);
        PlayerPrefs::Install(previous);
    }
    Engine::PrefStore store;
    Engine::PrefStore* previous = nullptr;
    Engine::ManualClockSource clock;
};

TEST_F(PersistenceTest, SavingScramblesUnderCrAndDropsThePlainKey) {
    PlayerPrefs::SetString("k", "3");
    Persistence::SaveEncrypted("k", 42);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    const std::string stored = PlayerPrefs::GetString("k_cr");
    EXPECT_NE(stored, "42");
    // Spells out the identifier's store key and the suffix, so changing either one, which would
    // orphan stored values, fails here.
    EXPECT_EQ(XOREncryption::Decrypt(stored, PlayerPrefs::GetString("YN690XHQD") + "Wk7#rB2q!Lm"), "42");
    EXPECT_EQ(Persistence::GetEncrypted("k", 0), 42);

    // The quotes in the name have to survive JSON escaping as well as scrambling.
    Persistence::SaveEncrypted("hero", Hero{"Ann \"the bold\"", 7, Constants::ELang::DE});
    const Hero back = Persistence::GetEncrypted("hero", Hero{});
    EXPECT_EQ(back.name, "Ann \"the bold\"");
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.lang, Constants::ELang::DE);
    EXPECT_EQ(Persistence::GetEncrypted<std::string>("missing", "dflt"), "dflt");
}

// The plain value is set after the save, because saving would delete it. Both entries then exist,
// and 5 must win over 7.
TEST_F(PersistenceTest, APlainLegacyValueWins) {
    Persistence::SaveEncrypted("k", 7);
    PlayerPrefs::SetString("k", "5");
    EXPECT_EQ(Persistence::GetEncrypted("k", 0), 5);
    // Plain values are JSON too, so a string is stored with its quotes.
    PlayerPrefs::SetString("s", "\"old text\"");
    EXPECT_EQ(Persistence::GetEncrypted<std::string>("s", ""), "old text");
}

TEST_F(PersistenceTest, UnreadableValuesGiveTheDefaultAndOneErrorAndStayStored) {
    struct Case {
        const char* what;
        const char* key;
        const char* plain;
        const char* scrambled;
    };
    // Each case fails at a later stage: unscrambling, parsing the JSON, then converting a string
    // to int. Separate keys keep the cases apart.
    const Case cases[] = {
        {"invalid Base64", "a", nullptr, "%%%"},
        {"legacy text that is not JSON", "b", "{oops", nullptr},
        {"legacy JSON of another type", "c", "\"text\"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.plain) PlayerPrefs::SetString(c.key, c.plain);
        if (c.scrambled) PlayerPrefs::SetString(std::string(c.key) + "_cr", c.scrambled);
        // Created after the entries are written and anew for each case, so it counts the errors of
        // one read.
        LogCapture log;
        EXPECT_EQ(Persistence::GetEncrypted(c.key, -1), -1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
    // A failed read must not erase the text it could not understand.
    EXPECT_EQ(PlayerPrefs::GetString("a_cr"), "%%%");
}

TEST_F(PersistenceTest, ANewInstallKeyMakesOldValuesUnreadable) {
    // A record, so that text unscrambled with the wrong key cannot pass for JSON by chance.
    Persistence::SaveEncrypted("k", Hero{"a name long enough", 9, Constants::ELang::EN});
    const std::string id = PlayerPrefs::GetString("YN690XHQD");
    EXPECT_TRUE(Guid::IsGuidText(id)) << id;
    // A second save must reuse the identifier; a new one would make the value under "k"
    // unreadable.
    Persistence::SaveEncrypted("other", 1);
    EXPECT_EQ(PlayerPrefs::GetString("YN690XHQD"), id);

    PlayerPrefs::DeleteKey("YN690XHQD");
    LogCapture log;
    // With the identifier gone, this read builds a key from a new one, so the old text unscrambles
    // to something that is not the record.
    EXPECT_EQ(Persistence::GetEncrypted("k", Hero{"default"}).name, "default");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // Reading alone was enough to store the new identifier.
    EXPECT_NE(PlayerPrefs::GetString("YN690XHQD"), id);
}

// A null pointer serializes to the text null, which is not empty and so is stored. Reading it must
// give null and not the fallback, which is meant for missing or unreadable values.
TEST_F(PersistenceTest, ANullRecordReadsBackAsNull) {
    Persistence::SaveEncrypted("rec", std::shared_ptr<Hero>());
    auto fallback = std::make_shared<Hero>();
    EXPECT_EQ(Persistence::GetEncrypted("rec", fallback), nullptr);
}

TEST_F(PersistenceTest, VisitsAreCountedAtMostOncePerHalfHour) {
    EXPECT_TRUE(Persistence::IsFirstTimePlaying());
    Persistence::AddVisitedTime(DateTime::Now());
    EXPECT_FALSE(Persistence::IsFirstTimePlaying());
    EXPECT_EQ(PlayerPrefs::GetString("LAST_ACTIVE_TIME"), "03/05/2024 09:15");
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 9);

    clock.AdvanceSeconds(10 * 60);
    // Only ten minutes have passed, so the visit is refused even though its hour differs, and the
    // last active time stays at 09:15.
    Persistence::AddVisitedTime(DateTime::FromParts(2024, 3, 5, 14, 0));
    EXPECT_EQ(PlayerPrefs::GetString("LAST_ACTIVE_TIME"), "03/05/2024 09:15");
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 9);

    // 10 plus 21 minutes moves the clock from 09:15 to 09:46, just past the half-hour limit.
    clock.AdvanceSeconds(21 * 60);  // 31 minutes after the first visit
    Persistence::AddVisitedTime(DateTime::FromParts(2024, 3, 5, 14, 0));
    Persistence::AddVisitedTime(DateTime::FromParts(2024, 3, 5, 14, 0));  // too soon again
    EXPECT_EQ(PlayerPrefs::GetString("LAST_ACTIVE_TIME"), "03/05/2024 09:46");
    Persistence::VisitedTimesWrapper check;
    ASSERT_TRUE(Engine::JsonRecord::FromJsonOverwrite(PlayerPrefs::GetString("VISITED_TIME"), check).Ok());
    // The second visit lands in hour 14, taken from the argument, although the clock reads 09:46.
    // The third is refused, so the count stays at 1.
    EXPECT_EQ(check.visitedTimes[9], 1);
    EXPECT_EQ(check.visitedTimes[14], 1);
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 9);  // ties: the lowest hour
}

TEST_F(PersistenceTest, MostVisitedHour) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no key
        int hour;
    };
    // The first two cases have no usable histogram and give 11; a readable but too short one gives
    // 0. In the last case the 9 sits at index 24, outside the day, so the 2 at hour 1 wins.
    const Case cases[] = {
        {"no key", nullptr, 11},
        {"not JSON", "{bad", 11},
        {"fewer than two entries", R"({"visitedTimes":[4]})", 0},
        {"no entries", R"({"visitedTimes":[]})", 0},
        {"all zero", R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 0},
        {"tie between 1 and 2", R"({"visitedTimes":[0,5,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 1},
        {"largest wins", R"({"visitedTimes":[3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8]})", 23},
        {"entries past the day", R"({"visitedTimes":[0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store lasts for the whole loop, so each case must start without the previous
        // histogram.
        PlayerPrefs::DeleteKey("VISITED_TIME");
        if (c.stored) PlayerPrefs::SetString("VISITED_TIME", c.stored);
        EXPECT_EQ(Persistence::GetMostVisitedTime(), c.hour);
    }
}

TEST_F(PersistenceTest, AShortStoredHistogramKeepsItsCounts) {
    PlayerPrefs::SetString("VISITED_TIME", R"({"visitedTimes":[2,0,4]})");
    // Hour 20 lies beyond the three stored entries, so the list must grow to 24 before counting.
    // No last active time is stored, so the visit is not refused.
    Persistence::AddVisitedTime(DateTime::FromParts(2024, 3, 5, 20, 0));
    Persistence::VisitedTimesWrapper check;
    Engine::JsonRecord::FromJsonOverwrite(PlayerPrefs::GetString("VISITED_TIME"), check);
    ASSERT_EQ(check.visitedTimes.size(), 24u);
    EXPECT_EQ(check.visitedTimes[2], 4);
    EXPECT_EQ(check.visitedTimes[20], 1);
}

TEST_F(PersistenceTest, DatesAreInvariantTextAndBadTextGivesTheMinimumDate) {
    const DateTime t = DateTime::FromParts(2023, 12, 31, 23, 59, 58);
    Persistence::SaveTimeToPersist("d", t, true);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "12/31/2023 23:59:58");
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("d", true), t);
    EXPECT_EQ(Persistence::GetTimeFromPersist("", false), DateTime::MinValue());

    LogCapture log;
    // A valid date, but its seconds do not fit the minute format. The next text fits the format
    // but names a day that does not exist. Each logs one message.
    EXPECT_EQ(Persistence::GetTimeFromPersist("12/31/2023 23:59:58", false), DateTime::MinValue());
    EXPECT_EQ(Persistence::GetTimeFromPersist("02/30/2023 10:00", false), DateTime::MinValue());
    EXPECT_EQ(log.Count(LogLevel::Info, "Error parsing Time!"), 2);
}

TEST_F(PersistenceTest, FlagsHaveTheirDefaults) {
    EXPECT_EQ(Persistence::ELang(), Constants::ELang::NONE);
    EXPECT_EQ(Persistence::Vibration(), 0);
    EXPECT_EQ(Persistence::Sounds(), 1);
    EXPECT_EQ(Persistence::BGMusic(), 1);
    Persistence::SetELang(Constants::ELang::KO);
    // Pins the number itself, since saved preferences hold it in place of a name.
    EXPECT_EQ(PlayerPrefs::GetInt("LANG"), 13);
}

}  // namespace
