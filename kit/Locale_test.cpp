/*
 * Drives a Locale through a runtime that is stepped by hand, so the tests decide how many frames a
 * load gets. Most of them write small locale files to a temporary folder, start a locale and step;
 * then they check the callback's result, the stored "LANG" and the texts. Those that never call
 * UseFiles run on the packaged files or need no table.
 */
#include "kit/Locale.h"

#include "kit/LocaleText.h"
#include "kit/Persistence.h"
#include "kit/TimerFormat.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace WickerTools;
using Engine::GameObject;
using Engine::LogCapture;
using Engine::LogLevel;
using Lang = Constants::ELang;

namespace {

class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
    }

    // A data folder holding only the given locale files.
    void UseFiles(std::vector<std::pair<std::string, std::string>> files) {
        std::filesystem::create_directories(folder / "locale");
        // The code given here goes into the file name only. The langCode inside comes from File,
        // so a test can make the two differ.
        for (const auto& [code, json] : files) folder.Write("locale/Locale_" + code + ".json", json);
        Engine::Resources::SetRoot(folder.Path());
    }
    // The entries are pasted between the brackets unchanged, so they must be JSON values separated
    // by commas; an empty string gives a file with an empty list.
    static std::string File(const std::string& code, const std::string& entries) {
        return R"({"langCode":")" + code + R"(","data":[)" + entries + "]}";
    }

    // The callback writes through the pointer in a later frame, so the optional must outlive the
    // stepping. While it is empty the callback has not run, which keeps "not finished" apart from
    // a load that ended with false.
    Locale* Start(Lang lang, std::optional<bool>* result) {
        auto* locale = GameObject::Create("Locale")->AddComponent<Locale>();
        locale->Init([result](bool ok) { *result = ok; }, lang);
        return locale;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(0.02f);
    }

    Engine::Runtime rt;
    Testing::TempFolder folder{"locale"};
};

// With no locale published the id comes back with its spaces. Once one is published, an unknown id
// comes back trimmed, as " SID_B " does in the next test.
TEST_F(LocaleTest, WithoutALocaleIdsStandForThemselves) {
    EXPECT_EQ(Locale::GetText("  SID_X "), "  SID_X ");
    EXPECT_EQ(Locale::Get(), nullptr);
}

TEST_F(LocaleTest, InitLoadsTheLanguageAFrameLaterAndPublishes) {
    UseFiles({{"DE",
               File("DE",
                    R"({"sid":"SID_A","localeString":"Eins"},{"sid":"SID_TIME_FORMAT","localeString":"T,S,M,Sek"})")}});
    std::optional<bool> result;
    Locale* locale = Start(Lang::DE, &result);
    // Init stores the language at once, before a frame has run, while publishing waits for the
    // load.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LANG"), 10);
    EXPECT_EQ(Locale::Get(), nullptr);
    Frames(1);
    ASSERT_EQ(result, true);
    EXPECT_EQ(Locale::Get(), locale);
    EXPECT_EQ(locale->CurrentLanguage(), Lang::DE);
    EXPECT_EQ(Locale::GetText(" SID_A\t"), "Eins");
    EXPECT_EQ(Locale::GetText("\xC2\xA0SID_A\xE3\x80\x80"), "Eins");  // U+00A0 and U+3000 are white space too
    EXPECT_EQ(Locale::GetText(" SID_B "), "SID_B");
    // 65 seconds are 1 minute and 5 seconds. The last two postfixes of "T,S,M,Sek" are used, which
    // shows that loading the table also set the time format.
    EXPECT_EQ(TimerFormat::ShortTime(65), "01M 05Sek");
}

TEST_F(LocaleTest, AMissingLanguageFallsBackToEnglish) {
    UseFiles({{"EN", File("EN", R"({"sid":"SID_A","localeString":"One"})")}});
    std::optional<bool> result;
    LogCapture log;
    Locale* locale = Start(Lang::RU, &result);
    // The second frame leaves room for the English load that follows the failed Russian one.
    Frames(2);
    ASSERT_EQ(result, true);
    EXPECT_EQ(log.Count(LogLevel::Error, "[ERROR] Can't load Language Data with Lang = RU"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't load locale RU. Try to load English"), 1);
    EXPECT_EQ(locale->CurrentLanguage(), Lang::EN);
    // The fallback changes the current language but not the stored one, so the next StartUp asks
    // for Russian again.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LANG"), static_cast<int>(Lang::RU));
    EXPECT_EQ(Locale::GetText("SID_A"), "One");
}

TEST_F(LocaleTest, WhenEnglishFailsTooTheLocaleIsPublishedWithoutATable) {
    // The French file exists, so this load fails on its content, and the English one fails because
    // there is no such file.
    UseFiles({{"FR", File("XX", R"({"sid":"SID_A","localeString":"Un"})")}});  // unknown language code
    std::optional<bool> result;
    LogCapture log;
    Locale* locale = Start(Lang::FR, &result);
    Frames(2);
    ASSERT_EQ(result, false);
    EXPECT_EQ(log.Count("[ERROR] Can't load Language Data with Lang = FR"), 1);
    EXPECT_EQ(log.Count("[ERROR] Can't load Language Data with Lang = EN"), 1);
    // A failed load still publishes the locale. Lookups then go through it and trim the id, though
    // it has no table.
    EXPECT_EQ(Locale::Get(), locale);
    EXPECT_FALSE(locale->HasTable());
    EXPECT_EQ(Locale::GetText(" SID_A "), "SID_A");
}

TEST_F(LocaleTest, TheFirstEntryOfAnIdWinsAndEmptyIdsAreSkipped) {
    // The null in the list is read as an entry with default fields. Its id is therefore empty, and
    // it is skipped like the entry whose id is "".
    UseFiles(
        {{"EN", File("EN", R"({"sid":"SID_A","localeString":"first"},{"sid":"SID_A","localeString":"second"},)"
                           R"({"sid":"","localeString":"nothing"},null,{"sid":" SID_B ","localeString":"spaced"})")}});
    std::optional<bool> result;
    Start(Lang::EN, &result);
    Frames(1);
    EXPECT_EQ(Locale::GetText("SID_A"), "first");
    EXPECT_EQ(Locale::GetText(" SID_B "), "SID_B");  // ids are trimmed when asked, not when loaded
}

TEST_F(LocaleTest, ChangeLanguageKeepsEverythingWhenTheLanguageHasNoFile) {
    UseFiles({{"EN", File("EN", R"({"sid":"SID_A","localeString":"One"})")},
              {"ES", File("ES", R"({"sid":"SID_A","localeString":"Uno"})")},
              {"IT", File("IT", "")}});
    std::optional<bool> result;
    Locale* locale = Start(Lang::EN, &result);
    Frames(1);
    int changes = 0;
    locale->e_onLanguageChangedEvent += [&changes] { ++changes; };

    locale->ChangeLanguage(Lang::KO);
    Frames(1);
    // ChangeLanguage does not fall back to English as Init does: the event stays silent, and the
    // stored language below is still the old one.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(locale->CurrentLanguage(), Lang::EN);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LANG"), static_cast<int>(Lang::EN));

    locale->ChangeLanguage(Lang::ES);
    Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Locale::GetText("SID_A"), "Uno");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LANG"), static_cast<int>(Lang::ES));

    locale->ChangeLanguage(Lang::IT);  // a file without entries keeps the table but takes the language
    Frames(1);
    EXPECT_EQ(locale->CurrentLanguage(), Lang::IT);
    EXPECT_EQ(Locale::GetText("SID_A"), "Uno");
}

TEST_F(LocaleTest, SetLanguageRefusesNone) {
    LogCapture log;
    // A known value is stored first, so the last check can tell that the refused call wrote
    // nothing.
    Engine::PlayerPrefs::SetInt("LANG", 4);
    Locale::SetLanguage(Lang::NONE);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to set language: NONE"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LANG"), 4);
}

TEST_F(LocaleTest, DeviceLanguages) {
    struct Case {
        SystemLanguage device;
        Lang lang;
    };
    const Case cases[] = {{SystemLanguage::ChineseTraditional, Lang::ZH},
                          {SystemLanguage::Russian, Lang::RU},
                          {SystemLanguage::Korean, Lang::KO},
                          {SystemLanguage::Other, Lang::EN},
                          {SystemLanguage::English, Lang::EN},
                          {SystemLanguage::Unknown, Lang::EN}};
    for (const auto& c : cases) EXPECT_EQ(Locale::SystemLanguageToStr(c.device), c.lang);

    // The source must be replaced before Start, because Init asks for the device language when it
    // is given NONE.
    Locale::SetDeviceLanguageSource([] { return SystemLanguage::Japanese; });
    std::optional<bool> result;
    Locale* locale = Start(Lang::NONE, &result);
    Frames(1);
    EXPECT_EQ(locale->CurrentLanguage(), Lang::JA);
    EXPECT_EQ(result, true);  // the packaged Japanese file
}

TEST_F(LocaleTest, StartUpKeepsTheStoredLanguageAcrossScenes) {
    Engine::PlayerPrefs::SetInt("LANG", static_cast<int>(Lang::FR));
    // The device reports a different language from the stored one, so ending up with French proves
    // that the stored one wins.
    Locale::SetDeviceLanguageSource([] { return SystemLanguage::German; });
    std::optional<bool> result;
    Locale* locale = Locale::StartUp([&result](bool ok) { result = ok; });
    rt.RegisterScene("Next", [](Engine::Scene&) {});
    // The scene change is requested while the load is still pending, so both the component and its
    // running routine have to survive it.
    rt.LoadScene("Next");
    Frames(2);
    ASSERT_EQ(result, true);
    EXPECT_EQ(Locale::Get(), locale);
    EXPECT_EQ(locale->CurrentLanguage(), Lang::FR);
    EXPECT_EQ(Locale::StartUp(), locale);
    // Comparing with the id proves that the table has a text without tying the test to its
    // wording.
    EXPECT_NE(Locale::GetText("SID_NOTIF_DAY1_T"), "SID_NOTIF_DAY1_T");
}

TEST_F(LocaleTest, EveryPackagedLanguageHasEveryIdTheGameLooksUp) {
    const char* ids[] = {"SID_TIME_FORMAT",  "SID_NOTIF_DAY1_T",   "SID_NOTIF_DAY1_D",  "SID_NOTIF_DAY2_T",
                         "SID_NOTIF_DAY2_D", "SID_NOTIF_DAY3_T",   "SID_NOTIF_DAY3_D",  "SID_NOTIF_DAY7_T",
                         "SID_NOTIF_DAY7_D", "SID_NOTIF_8HOURS_T", "SID_NOTIF_8HOURS_D"};
    // The loop relies on the languages from EN to KO having consecutive enum values.
    for (int l = static_cast<int>(Lang::EN); l <= static_cast<int>(Lang::KO); ++l) {
        const auto lang = static_cast<Lang>(l);
        SCOPED_TRACE(Constants::LangName(lang));
        LogCapture log;
        std::optional<bool> result;
        Locale* locale = Start(lang, &result);
        Frames(1);
        ASSERT_EQ(result, true);
        EXPECT_EQ(locale->CurrentLanguage(), lang);
        for (const char* id : ids) EXPECT_NE(locale->Get(id), id) << id;
        // An empty log, together with the language check above, rules out a fallback to English
        // that would otherwise pass for a good load.
        EXPECT_EQ(log.Entries().size(), 0u);
        // The locale is removed so that the next language does not start beside the one from this
        // turn.
        Engine::Object::DestroyImmediate(&locale->gameObject());
    }
}

TEST_F(LocaleTest, LocaleTextShowsTheTextOfItsAuthoredId) {
    UseFiles({{"EN", File("EN", R"({"sid":"SID_A","localeString":"One"})")}});
    auto* plain = GameObject::Create("plain");
    auto* plainLabel = plain->AddComponent<Engine::TextLabel>();
    // No locale exists yet, so this text serves as its own id and reaches the label through the
    // same path as a translation.
    plainLabel->SetText(R"(Two\Nlines)");
    // The flag has to be set before Start runs in the next frame, since the text is converted at
    // the moment it is shown.
    plain->AddComponent<LocaleText>()->checkForNewLine = true;
    Frames(1);
    EXPECT_EQ(plainLabel->text(), "Two\nlines");

    std::optional<bool> result;
    Locale* locale = Start(Lang::EN, &result);
    Frames(1);
    auto* go = GameObject::Create("label");
    auto* label = go->AddComponent<Engine::TextLabel>();
    label->SetText("SID_A");
    auto* text = go->AddComponent<LocaleText>();
    Frames(1);
    EXPECT_EQ(label->text(), "One");
    text->SetText("raw \\N text", "SID_A");
    // This component leaves checkForNewLine off, so the backslash and the N stay as two
    // characters.
    EXPECT_EQ(label->text(), "raw \\N text");
    // The id passed along with the raw text is what brings "One" back here.
    text->UpdateText(*locale);
    EXPECT_EQ(label->text(), "One");
    text->SetSid("SID_NONE");
    EXPECT_EQ(label->text(), "SID_NONE");
}

}  // namespace
