/*
 * Checks the helpers' results on plain values, then the two that reach outside: opening pages
 * through an installed opener and instantiating a registered template. The opener is shared static
 * state, so the test that installs one also takes it out again. The template test drives a runtime
 * by hand, because the load finishes only once a frame is stepped.
 */
#include "kit/Utils.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

using WickerTools::Utils;

namespace {

TEST(UtilsTest, NumbersAndTexts) {
    EXPECT_TRUE(Utils::InRange(3, 3, 5));
    EXPECT_FALSE(Utils::InRange(6, 3, 5));
    EXPECT_FLOAT_EQ(Utils::Remap(5, 0, 10, 100, 200), 150);
    // 15 lies half a range past the end of 0..10, so it maps to 100 + 1.5 * 100 = 250; clamping
    // stops it at 200.
    EXPECT_FLOAT_EQ(Utils::Remap(15, {0, 10}, {100, 200}, true), 200);
    EXPECT_FLOAT_EQ(Utils::Remap(15, {0, 10}, {100, 200}, false), 250);
    EXPECT_EQ(Utils::RemoveAllWhitespacesAndNewLines(" a\tb\r\n c"), "a\tbc");
    const std::vector<int> list{1, 2};
    EXPECT_EQ(Utils::ListToString(&list), "( 1\t2\t )");
    EXPECT_EQ(Utils::ListToString<int>(nullptr), "");
    const std::vector<float> reals{1.f / 3, 1e7f};
    EXPECT_EQ(Utils::ListToString(&reals), "( 0.33333334\t1E+07\t )");
    const std::vector<bool> flags{true, false};
    EXPECT_EQ(Utils::ListToString(&flags), "( True\tFalse\t )");
    const std::u16string text = u"Замок ✓";
    // Only 0x2345 of the key takes part; XORing with it twice gives the text back.
    const auto once = Utils::XorEncryption(text, 0x12345);
    ASSERT_TRUE(once);
    EXPECT_NE(*once, text);
    EXPECT_EQ(Utils::XorEncryption(*once, 0x12345), text);
    EXPECT_FALSE(Utils::XorEncryption(u"", 1));
}

TEST(UtilsTest, OnlyWebAndStoreAddressesAreOpened) {
    std::vector<std::string> opened;
    Utils::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    Utils::OpenGameStoreUrl();
    Utils::OpenTermsAndPrivacyUrl();
    Engine::LogCapture log;
    Utils::OpenURL("file:///etc/passwd", "title");
    Utils::OpenURL("; rm -rf /", "");
    // Drops the lambda before `opened`, which it holds by reference, goes out of scope.
    Utils::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.wicker.castle",
                                                std::string(Utils::kTermsAndPrivacyUrl)}));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 2);
}

TEST(UtilsTest, ConfigTemplateLoadsUnderItsParentAFrameLater) {
    Engine::Runtime rt;
    rt.RegisterScene("S", [](Engine::Scene&) {});
    rt.LoadSceneNow("S");
    auto* host = Engine::GameObject::Create("host")->AddComponent<Engine::Component>();
    Engine::LogCapture log;
    // "Configs" is not registered yet, so this first load has to end in the error.
    host->StartCoroutine(Utils::LoadConfigPrefab(&host->gameObject()));
    rt.Step(0.02f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Unable to load Confgis!"), 1);

    rt.RegisterTemplate("Configs", [](Engine::GameObject&) {});
    host->StartCoroutine(Utils::LoadConfigPrefab(&host->gameObject()));
    // Starting the coroutine must not create the child yet; the step below does.
    EXPECT_EQ(host->transform().childCount(), 0);
    rt.Step(0.02f);
    ASSERT_EQ(host->transform().childCount(), 1);
    EXPECT_EQ(host->transform().GetChild(0)->gameObject().Name(), "Configs(Clone)");
}

}  // namespace
