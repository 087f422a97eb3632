#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace WickerTools {

// Fixed names of the kit: the stored preference keys and the languages.
struct Constants {
    struct SaveKeys {
        static constexpr std::string_view USER_KEY = "YN690XHQD";
        static constexpr std::string_view LANG = "LANG";
        static constexpr std::string_view VISITED_TIME = "VISITED_TIME";
        static constexpr std::string_view LAST_ACTIVE_TIME = "LAST_ACTIVE_TIME";
        static constexpr std::string_view QUESTS = "QUESTS";
    };

    // Stored as its number under "LANG"; the value names are the language codes
    // of the locale resources.
    enum class ELang { NONE = 0, EN, RU, TR, ES, PT, ID, FR, JA, IT, DE, HI, ZH, KO };

    // The value's name ("EN"); the number as text for a value outside the enum.
    static std::string LangName(ELang lang);
    // The value named exactly `name`, or nothing.
    static std::optional<ELang> LangFromName(std::string_view name);
};

}  // namespace WickerTools
