/*
 * Loads a language's texts from a resource file, keeps them in a lookup table and answers ids with
 * texts. Init settles and stores the language, and its coroutine then loads the file, falls back
 * to English if needed, publishes the instance and reports the outcome. ChangeLanguage loads first
 * and switches only on success. A non-empty langCode in the loaded data is the sign of success
 * shared by both paths, and an id without a text is answered with the id itself.
 */
#include "kit/Locale.h"

#include "kit/Persistence.h"
#include "kit/SaveLoadData.h"
#include "kit/TimerFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/serial/Utf8.h"

#include <cstdlib>

namespace WickerTools {
namespace {

std::function<SystemLanguage()>& LanguageSource() {
    // A function-local static is created on first use, so a source can be set even during the
    // start-up of other static objects.
    static std::function<SystemLanguage()> source;
    return source;
}

SystemLanguage FromPosixLocale() {
    const char* value = nullptr;
    // The first variable that is set and not empty wins; an empty one is passed over like a
    // missing one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(name);
        if (value && *value) break;
    }
    if (!value || !*value) return SystemLanguage::Unknown;
    // Only the language part counts: "de_DE.UTF-8" is cut to "de". A value such as "C" matches no
    // entry and gives Other.
    const std::string_view code = std::string_view(value).substr(0, 2);
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry kCodes[] = {
        {"en", SystemLanguage::English},    {"zh", SystemLanguage::Chinese},  {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"hi", SystemLanguage::Hindi},    {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
        {"tr", SystemLanguage::Turkish},
    };
    for (const Entry& e : kCodes)
        if (e.code == code) return e.language;
    return SystemLanguage::Other;
}

// A language a locale file may name: any value but NONE.
std::optional<Constants::ELang> FileLanguage(std::string_view code) {
    const std::optional<Constants::ELang> lang = Constants::LangFromName(code);
    if (!lang || *lang == Constants::ELang::NONE) return std::nullopt;
    return lang;
}

}  // namespace

SystemLanguage Locale::DeviceLanguage() {
    auto& source = LanguageSource();
    return source ? source() : FromPosixLocale();
}

void Locale::SetDeviceLanguageSource(std::function<SystemLanguage()> source) { LanguageSource() = std::move(source); }

Constants::ELang Locale::SystemLanguageToStr(SystemLanguage language) {
    using L = Constants::ELang;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return L::ZH;
        case SystemLanguage::French:
            return L::FR;
        case SystemLanguage::German:
            return L::DE;
        case SystemLanguage::Hindi:
            return L::HI;
        case SystemLanguage::Indonesian:
            return L::ID;
        case SystemLanguage::Italian:
            return L::IT;
        case SystemLanguage::Japanese:
            return L::JA;
        case SystemLanguage::Korean:
            return L::KO;
        case SystemLanguage::Portuguese:
            return L::PT;
        case SystemLanguage::Russian:
            return L::RU;
        case SystemLanguage::Spanish:
            return L::ES;
        case SystemLanguage::Turkish:
            return L::TR;
        // Unknown, Other and languages without a case of their own end up as English.
        default:
            return L::EN;
    }
}

// out is written only on success, so the caller can test langCode afterwards. It must stay alive
// until the routine ends; the callers here keep it as a local and await the load.
Engine::Routine Locale::LoadLocaleData(std::string code, LocaleData* out) {
    co_await Engine::NextFrame{};
    std::optional<LocaleData> loaded =
        SaveLoadData::LoadObjectFromJSONRes<LocaleData>(std::string(kResourceFolder) + "Locale_" + code);
    // A file naming no language of the game counts as a failed load.
    if (loaded && FileLanguage(loaded->langCode)) {
        out->langCode = std::move(loaded->langCode);
        out->data = std::move(loaded->data);
    } else {
        Engine::Log::Error("[ERROR] Can't load Language Data with Lang = " + code);
    }
}

void Locale::BuildTable(const LocaleData& data) {
    // Data without entries leaves the previous table in use.
    if (data.data.empty()) return;
    std::map<std::string, std::string, std::less<>> table;
    for (const LocaleEntry& entry : data.data) {
        if (entry.sid.empty()) continue;
        table.emplace(entry.sid, entry.localeString);  // the first entry of an id wins
    }
    // The new table replaces the old one as a whole, so no texts of the earlier language remain.
    m_currentLocaleTable = std::move(table);
}

void Locale::Init(std::function<void(bool)> a_resultCallback, Constants::ELang a_lang) {
    if (a_lang == Constants::ELang::NONE) a_lang = SystemLanguageToStr(DeviceLanguage());
    // Stores the choice before the coroutine starts, because InitRoutine reads the language back
    // from Persistence.
    SetLanguage(a_lang);
    StartCoroutine(InitRoutine(std::move(a_resultCallback)));
}

Engine::Routine Locale::InitRoutine(std::function<void(bool)> callback) {
    m_currentLanguage = Persistence::ELang();
    LocaleData data;
    const std::string code = Constants::LangName(m_currentLanguage);
    co_await LoadLocaleData(code, &data);
    // English is not tried a second time when it was the language that failed.
    if (data.langCode.empty() && m_currentLanguage != Constants::ELang::EN) {
        Engine::Log::Error("Can't load locale " + code + ". Try to load English");
        co_await LoadLocaleData("EN", &data);
        if (!data.langCode.empty()) m_currentLanguage = Constants::ELang::EN;
    }
    if (!data.langCode.empty()) {
        BuildTable(data);
        // The language named inside the file decides, not the one asked for. The dereference
        // relies on LoadLocaleData having accepted that name already.
        m_currentLanguage = *FileLanguage(data.langCode);
    }
    // Published even when both loads fail, and before the callback, so code run from there can
    // already use the static GetText.
    m_instance.Reset(this);
    SetTimePostfixes();
    if (callback) callback(!data.langCode.empty());
}

Locale* Locale::StartUp(std::function<void(bool)> a_resultCallback) {
    if (Locale* live = m_instance.Get()) return live;
    Engine::GameObject* go = Engine::GameObject::Create("Locale");
    // Keeps the object, and with it the loaded table, across scene changes.
    Engine::Object::DontDestroyOnLoad(go);
    auto* locale = go->AddComponent<Locale>();
    locale->Init(std::move(a_resultCallback), Persistence::ELang());
    return locale;
}

void Locale::ChangeLanguage(Constants::ELang NewLanguage) { StartCoroutine(ChangeRoutine(NewLanguage)); }

Engine::Routine Locale::ChangeRoutine(Constants::ELang language) {
    LocaleData data;
    co_await LoadLocaleData(Constants::LangName(language), &data);
    // On failure the table, the current language and the stored setting stay as they were, and no
    // event is raised.
    if (data.langCode.empty()) co_return;
    BuildTable(data);
    m_currentLanguage = *FileLanguage(data.langCode);
    Persistence::SetELang(m_currentLanguage);
    SetTimePostfixes();
    // Raised last, so listeners that ask for texts or times already get the new language.
    e_onLanguageChangedEvent.Invoke();
}

std::string Locale::GetText(std::string_view a_sid) {
    if (Locale* live = m_instance.Get()) return live->Get(a_sid);
    // Until an instance is published, the id comes back exactly as given, without trimming.
    return std::string(a_sid);
}

std::string Locale::Get(std::string_view a_sid) const {
    if (a_sid.empty()) return std::string(a_sid);
    // Both the lookup and the fallback use the trimmed id, so an unknown " ok " gives "ok".
    const std::string_view id = Engine::Utf8::TrimWhiteSpace(a_sid);
    if (m_currentLocaleTable) {
        if (auto it = m_currentLocaleTable->find(id); it != m_currentLocaleTable->end()) return it->second;
    }
    return std::string(id);
}

Locale* Locale::Get() { return m_instance.Get(); }

// Changes the stored and current language only; the table is not loaded here, which is the work of
// the coroutines.
void Locale::SetLanguage(Constants::ELang a_lang) {
    if (a_lang == Constants::ELang::NONE) {
        Engine::Log::Error("Unable to set language: " + Constants::LangName(a_lang));
        return;
    }
    Persistence::SetELang(a_lang);
    if (Locale* live = m_instance.Get()) live->m_currentLanguage = a_lang;
}

// Splits the format text at its commas and keeps empty pieces, so "d,,s" gives "d", "" and "s" and
// later entries keep their positions. Without a translation the id itself is split. It must run
// after BuildTable to see the new texts.
void Locale::SetTimePostfixes() const {
    const std::string format = Get(kTimeFormatId);
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = format.find(',', start);
        parts.push_back(format.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    TimerFormat::SetTimePostfixes(parts);
}

}  // namespace WickerTools
