#pragma once

#include "kit/Constants.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// One string id and its text in a locale file.
struct LocaleEntry {
    std::string sid;
    std::string localeString;

    LocaleEntry() = default;
    LocaleEntry(std::string a_sid, std::string a_localeString)
        : sid(std::move(a_sid)), localeString(std::move(a_localeString)) {}
    template <class V>
    void Visit(V& v) {
        v("sid", sid);
        v("localeString", localeString);
    }
};

// The record of one locale file: its language code and its entries in file order.
struct LocaleData {
    std::string langCode;
    std::vector<LocaleEntry> data;

    LocaleData() = default;
    explicit LocaleData(std::string a_code) : langCode(std::move(a_code)) {}
    std::string GetFileName(bool a_json) const { return "Locale_" + langCode + (a_json ? ".json" : ".bytes"); }
    template <class V>
    void Visit(V& v) {
        v("langCode", langCode);
        v("data", data);
    }
};

// The device's language as the platform reports it.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Hindi,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Other,
};

// The kit's localisation: loads one language's table of string ids from the
// packaged resource "locale/Locale_" + code (object-graph JSON), falls back to
// English when the chosen language cannot be loaded, and answers GetText from
// anywhere. The game starts it once with the device language; until then, and
// for ids the table lacks, an id stands for its own text. A loaded table also
// supplies the time postfixes ("SID_TIME_FORMAT").
class Locale : public Engine::Component {
public:
    static constexpr std::string_view kResourceFolder = "locale/";
    static constexpr std::string_view kTimeFormatId = "SID_TIME_FORMAT";

    Constants::ELang CurrentLanguage() const { return m_currentLanguage; }
    // Raised after ChangeLanguage loaded a new table.
    Engine::Event<> e_onLanguageChangedEvent;

    // Starts the language (NONE: the device language), stores it as "LANG"
    // and loads its table a frame later; the callback hears whether a table
    // was loaded. The component is published once the load has ended.
    void Init(std::function<void(bool)> a_resultCallback, Constants::ELang a_lang);
    // The game's locale for the whole run: a component kept across scene loads,
    // started with the stored language, or the device language when none is
    // stored. Returns the published locale when there is one already.
    static Locale* StartUp(std::function<void(bool)> a_resultCallback = {});
    // Loads another language; nothing changes when it has no table.
    void ChangeLanguage(Constants::ELang NewLanguage);

    static std::string GetText(std::string_view a_sid);
    std::string Get(std::string_view a_sid) const;
    static Locale* Get();
    static void SetLanguage(Constants::ELang a_lang);
    static Constants::ELang SystemLanguageToStr(SystemLanguage language);
    void SetTimePostfixes() const;

    // The device language. Defaults to the POSIX locale of the process
    // (LC_ALL, LC_MESSAGES, LANG); the device layer or a test may replace it.
    static SystemLanguage DeviceLanguage();
    static void SetDeviceLanguageSource(std::function<SystemLanguage()> source);

    bool HasTable() const { return m_currentLocaleTable.has_value(); }

private:
    static Engine::Routine LoadLocaleData(std::string code, LocaleData* out);
    Engine::Routine InitRoutine(std::function<void(bool)> callback);
    Engine::Routine ChangeRoutine(Constants::ELang language);
    void BuildTable(const LocaleData& data);

    std::optional<std::map<std::string, std::string, std::less<>>> m_currentLocaleTable;
    Constants::ELang m_currentLanguage = Constants::ELang::NONE;
    static inline Engine::Ref<Locale> m_instance;
};

}  // namespace WickerTools
