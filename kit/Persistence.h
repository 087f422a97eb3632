#pragma once

#include "kit/Constants.h"
#include "kit/DateTime.h"
#include "kit/ObjectJson.h"
#include "kit/XOREncryption.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// The kit's front of the preference store. Values of any type can be kept as
// object-graph JSON scrambled with a per-install key under key + "_cr". The
// scrambling only hides values from a casual look at the store; it is not
// security, and nothing secret may be kept this way. Also: dates as invariant
// text, the 24-hour visit histogram, and the language and sound flags.
// Persistence never flushes the store; its callers decide when to save.
class Persistence {
public:
    static constexpr std::string_view DTFormat = "MM/dd/yyyy HH:mm";
    static constexpr std::string_view DTFormatSec = "MM/dd/yyyy HH:mm:ss";

    // Entry h counts the visits that began in hour h of the local day.
    struct VisitedTimesWrapper {
        std::vector<std::int32_t> visitedTimes = std::vector<std::int32_t>(24, 0);
        template <class V>
        void Visit(V& v) {
            v("visitedTimes", visitedTimes);
        }
    };

    // A non-empty plain value under the bare key (older versions) wins;
    // otherwise the scrambled value; the default when neither is stored or the
    // stored text cannot be read (its error is logged, the text is kept).
    template <class T>
    static T GetEncrypted(std::string_view a_key, T a_defaultValue) {
        std::string error;
        const std::string plain = Engine::PlayerPrefs::GetString(a_key);
        if (!plain.empty()) {
            T value{};
            if (ObjectJson::Deserialize(plain, value, &error)) return value;
            Engine::Log::Error(error);
            return a_defaultValue;
        }
        const std::optional<std::string> text = ReadScrambled(a_key, error);
        if (!text) {
            if (!error.empty()) Engine::Log::Error(error);
            return a_defaultValue;
        }
        T value{};
        if (ObjectJson::Deserialize(*text, value, &error)) return value;
        Engine::Log::Error(error);
        return a_defaultValue;
    }

    // Stores the scrambled JSON of the value under key + "_cr" and deletes a
    // plain value under the bare key; an empty text stores nothing.
    template <class T>
    static void SaveEncrypted(std::string_view a_key, const T& a_data) {
        WriteScrambled(a_key, ObjectJson::Serialize(a_data));
    }

    static void AddVisitedTime(DateTime time);
    static int GetMostVisitedTime();
    static DateTime GetLastActiveTime();
    static bool IsFirstTimePlaying();
    static void SaveTimeToPersist(std::string_view a_key, DateTime a_dt, bool a_saveSeconds);
    // The minimum date for an empty text; "Error parsing Time!" and the minimum date for a bad one.
    static DateTime GetTimeFromPersist(std::string_view a_dtString, bool a_saveSeconds);
    static DateTime GetTimeFromPersistByKey(std::string_view a_key, bool a_saveSeconds);

    static Constants::ELang ELang();
    static void SetELang(Constants::ELang value);
    static int Vibration();
    static void SetVibration(int value);
    static int Sounds();
    static void SetSounds(int value);
    static int BGMusic();
    static void SetBGMusic(int value);

private:
    // The per-install identifier (made and stored on first use) plus a fixed suffix.
    static std::string CryptoKey();
    // The unscrambled text under key + "_cr"; nothing when none is stored (no
    // error) or when it cannot be unscrambled (error set).
    static std::optional<std::string> ReadScrambled(std::string_view a_key, std::string& error);
    static void WriteScrambled(std::string_view a_key, const std::string& json);
};

}  // namespace WickerTools
