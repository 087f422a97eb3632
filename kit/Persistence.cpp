/*
 * Keeps scrambled values, dates, visit counts and settings in PlayerPrefs; the class holds no
 * state of its own. The header's templates turn values into JSON, and the functions here scramble
 * that text on the way in and unscramble it on the way out. The key for this is built from an
 * identifier that lives in the same store, so losing that entry makes earlier scrambled values
 * unreadable. Visit counting relies on the saved last active time to decide whether a new visit
 * counts.
 */
#include "kit/Persistence.h"

#include "kit/Guid.h"
#include "platform/serial/JsonRecord.h"

#include <algorithm>

namespace WickerTools {
namespace {

// Appended to the install identifier to make the scrambling key. Changing it
// makes every value scrambled before unreadable.
constexpr std::string_view kKeySuffix = "Wk7#rB2q!Lm";
// Gives the scrambled text its own entry, so it can exist beside a plain value under the bare key.
constexpr std::string_view kScrambledSuffix = "_cr";

std::string ScrambledKey(std::string_view key) { return std::string(key) + std::string(kScrambledSuffix); }

}  // namespace

// The new identifier is stored before the key is returned, so later calls build the same key.
// Reading a scrambled value can also create it.
std::string Persistence::CryptoKey() {
    std::string id = Engine::PlayerPrefs::GetString(Constants::SaveKeys::USER_KEY);
    if (id.empty()) {
        id = Guid::NewGuid();
        Engine::PlayerPrefs::SetString(Constants::SaveKeys::USER_KEY, id);
    }
    return id + std::string(kKeySuffix);
}

// Clearing the error first lets GetEncrypted tell a missing value, which is silent, from an
// unreadable one, which it logs.
std::optional<std::string> Persistence::ReadScrambled(std::string_view a_key, std::string& error) {
    error.clear();
    const std::string stored = Engine::PlayerPrefs::GetString(ScrambledKey(a_key));
    if (stored.empty()) return std::nullopt;
    return XOREncryption::Decrypt(stored, CryptoKey(), &error);
}

void Persistence::WriteScrambled(std::string_view a_key, const std::string& json) {
    if (json.empty()) return;
    const std::string scrambled = XOREncryption::Encrypt(json, CryptoKey());
    if (scrambled.empty()) return;
    // The plain value goes only after its replacement is written. It must go, because GetEncrypted
    // prefers it: an old "3" under the bare key would hide a newly saved 42.
    Engine::PlayerPrefs::SetString(ScrambledKey(a_key), scrambled);
    if (Engine::PlayerPrefs::HasKey(a_key)) Engine::PlayerPrefs::DeleteKey(a_key);
}

// The passed time only picks the hour to count; the half-hour limit compares the device clock with
// the last active time.
void Persistence::AddVisitedTime(DateTime time) {
    const DateTime last = GetLastActiveTime();
    const DateTime now = DateTime::Now();
    // The minimum date means no readable earlier visit, so this one counts. Saved times lack
    // seconds: a visit at 09:15:40 is kept as 09:15, and one at 09:45:10 already counts.
    if (last != DateTime::MinValue() && (now - last).TotalMinutes() < 30.0) return;

    VisitedTimesWrapper wrapper;
    if (Engine::PlayerPrefs::HasKey(Constants::SaveKeys::VISITED_TIME)) {
        const std::string text = Engine::PlayerPrefs::GetString(Constants::SaveKeys::VISITED_TIME);
        // Parsed into a separate object so that broken text leaves the 24 zeros in wrapper
        // untouched.
        VisitedTimesWrapper stored;
        if (!text.empty() && Engine::JsonRecord::FromJsonOverwrite(text, stored).validJson) wrapper = std::move(stored);
    }
    // A stored histogram cut short keeps its counts and gains the missing hours.
    if (wrapper.visitedTimes.size() < 24) wrapper.visitedTimes.resize(24, 0);
    ++wrapper.visitedTimes[static_cast<size_t>(time.Hour())];
    Engine::PlayerPrefs::SetString(Constants::SaveKeys::VISITED_TIME, Engine::JsonRecord::ToJson(wrapper));
    // A refused visit returns before this, so the half hour runs from the last counted visit and
    // not from the last attempt.
    SaveTimeToPersist(Constants::SaveKeys::LAST_ACTIVE_TIME, now, false);
}

// Falls back to 11 when there is no key or no valid JSON, but to 0 when the histogram has fewer
// than two entries.
int Persistence::GetMostVisitedTime() {
    if (!Engine::PlayerPrefs::HasKey(Constants::SaveKeys::VISITED_TIME)) return 11;
    VisitedTimesWrapper wrapper;
    const std::string text = Engine::PlayerPrefs::GetString(Constants::SaveKeys::VISITED_TIME);
    if (!Engine::JsonRecord::FromJsonOverwrite(text, wrapper).validJson) return 11;
    const auto& counts = wrapper.visitedTimes;
    if (counts.size() < 2) return 0;
    // Only hours of the day count; entries past the 24th (stored by no version) are ignored.
    const size_t hours = std::min<size_t>(counts.size(), 24);
    size_t best = 0;
    // The strict comparison keeps the earliest hour on a tie: counts 0, 5, 5 give 1, and all zeros
    // give 0.
    for (size_t h = 1; h < hours; ++h)
        if (counts[h] > counts[best]) best = h;
    return static_cast<int>(best);
}

DateTime Persistence::GetLastActiveTime() {
    return GetTimeFromPersistByKey(Constants::SaveKeys::LAST_ACTIVE_TIME, false);
}

// Turns false once AddVisitedTime has counted a visit, so ask before recording one.
bool Persistence::IsFirstTimePlaying() { return !Engine::PlayerPrefs::HasKey(Constants::SaveKeys::LAST_ACTIVE_TIME); }

// Read back with the same a_saveSeconds: parsing is exact, and a mismatch gives the minimum date.
void Persistence::SaveTimeToPersist(std::string_view a_key, DateTime a_dt, bool a_saveSeconds) {
    Engine::PlayerPrefs::SetString(a_key, a_dt.ToString(a_saveSeconds ? DTFormatSec : DTFormat));
}

DateTime Persistence::GetTimeFromPersist(std::string_view a_dtString, bool a_saveSeconds) {
    if (a_dtString.empty()) return DateTime::MinValue();
    if (auto parsed = DateTime::ParseExact(a_dtString, a_saveSeconds ? DTFormatSec : DTFormat)) return *parsed;
    Engine::Log::Info("Error parsing Time!");
    return DateTime::MinValue();
}

DateTime Persistence::GetTimeFromPersistByKey(std::string_view a_key, bool a_saveSeconds) {
    return GetTimeFromPersist(Engine::PlayerPrefs::GetString(a_key), a_saveSeconds);
}

// Saved as the enum's number, so renumbering ELang would change the language of existing installs.
Constants::ELang Persistence::ELang() {
    return static_cast<Constants::ELang>(Engine::PlayerPrefs::GetInt(Constants::SaveKeys::LANG, 0));
}
void Persistence::SetELang(Constants::ELang value) {
    Engine::PlayerPrefs::SetInt(Constants::SaveKeys::LANG, static_cast<int>(value));
}
int Persistence::Vibration() { return Engine::PlayerPrefs::GetInt("VibrOnOff", 0); }
void Persistence::SetVibration(int value) { Engine::PlayerPrefs::SetInt("VibrOnOff", value); }
int Persistence::Sounds() { return Engine::PlayerPrefs::GetInt("SFXOnOff", 1); }
void Persistence::SetSounds(int value) { Engine::PlayerPrefs::SetInt("SFXOnOff", value); }
int Persistence::BGMusic() { return Engine::PlayerPrefs::GetInt("BGMusicOnOff", 1); }
void Persistence::SetBGMusic(int value) { Engine::PlayerPrefs::SetInt("BGMusicOnOff", value); }

}  // namespace WickerTools
