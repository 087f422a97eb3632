/*
 * Runs the start-up from the loading scene to the first level frame by frame and checks what the
 * bar shows, what holds the loading back and what survives the scene change. The fixture records
 * the bar's fill at the end of every frame, so a test can still read the last value after the
 * loading scene is gone. Some tests use the real preloader scene; others register a variant whose
 * advert service starts on demand or whose bar has no picture. Stored preferences decide which
 * level opens and whether the terms panel appears.
 */
#include "scenes/StartupScenes.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/MetricsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"
#include "services/AnalyticsMediatorManager.h"
#include "services/InsightsComp.h"
#include "services/UITermsPanel.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/GameInstance.h"
#include "shell/LevelSceneName.h"
#include "shell/LoadingBar.h"
#include "shell/PreloaderController.h"
#include "shell/SaverAsset.h"
#include "shell/ShellSceneObjects.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace Engine;

namespace {

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() {
        // A returning player: the terms were accepted on an earlier run.
        PlayerPrefs::SetInt("UserAcceptTerms", 1);
        RegisterStartupScenes(rt);
        rt.RegisterScene("Empty", [](Scene&) {});
        // The fill the bar shows at the end of each frame, before any scene load.
        rt.AddFrameEndHook([this] {
            // A frame with no bar, or with a bar that has no picture, is recorded as -1, a value
            // no real fill takes.
            auto* bar = rt.FindObjectOfType<LoadingBar>();
            fills.push_back(bar && bar->m_image ? bar->m_image->fillAmount() : -1.0f);
        });
    }
    // Shut down by hand so that the scenes are gone before the device services are reset.
    ~StartupFixture() override {
        rt.Shutdown();
        DeviceServices::ResetAll();
    }

    // Frames until the active scene is no longer `from` (at most a second).
    void StepWhileIn(const std::string& from) {
        // Stops on the first frame in another scene, so the last recorded fill is still that of
        // the scene just left.
        for (int i = 0; i < 60 && rt.ActiveScene().name() == from; ++i) rt.Step(1.0f / 60);
    }

    Testing::TempDataFolder data_;
    // Declared before the runtime because the frame-end hook writes to it; members are destroyed
    // in reverse order, so it outlives the hook.
    std::vector<float> fills;
    Runtime rt;
};

TEST_F(StartupFixture, ReadyAdsFillTheBarAndLoadTheSavedLevel) {
    struct Case {
        const char* save;
        // The scene number is the saved level plus one: 4 opens "Lvl5", 18 opens "Lvl19", and no
        // save at all opens "Lvl1".
        const char* scene;
    } cases[] = {{nullptr, "Lvl1"}, {R"({"level":4})", "Lvl5"}, {R"({"level":18})", "Lvl19"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        rt.LoadSceneNow("Empty");  // leaving a level writes the save; set the stored one after that
        if (c.save)
            PlayerPrefs::SetString("Save", c.save);
        else
            PlayerPrefs::DeleteKey("Save");
        SaverAsset::Reset();
        // Dropped so that the values of the previous case can't satisfy the checks below.
        fills.clear();
        rt.LoadSceneNow(kPreloaderScene);
        StepWhileIn(std::string(kPreloaderScene));
        ASSERT_FALSE(fills.empty());
        // The bar must have been full in the last frame before the level replaced it.
        EXPECT_EQ(fills.back(), 1.0f);
        EXPECT_EQ(rt.ActiveScene().name(), c.scene);
    }
}

TEST_F(StartupFixture, TheFirstSceneHoldsThePersistentServicesAndEveryLevelItsSave) {
    rt.LoadSceneNow(kPreloaderScene);
    EXPECT_EQ(rt.ActiveScene().buildIndex(), 0);
    StepWhileIn(std::string(kPreloaderScene));
    ASSERT_EQ(rt.ActiveScene().name(), "Lvl1");
    EXPECT_TRUE(AdsManager::Ready());
    EXPECT_TRUE(GameInstance::Exist());
    EXPECT_NE(EventManager::instance(), nullptr);
    EXPECT_NE(DataManager::instance(), nullptr);
    // The level scene makes no second copy of what the preloader keeps.
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.FindObjectsOfType<EventManager>(true).size(), 1u);
    EXPECT_EQ(rt.FindObjectsOfType<GameInstance>(true).size(), 1u);
    // The constants object belongs to the level's own scene, while the managers counted above
    // exist once across the change.
    EXPECT_EQ(Game::Data::consts()->gameObject().scene(), &rt.ActiveScene());
    for (int n = 1; n <= kLevelSceneCount; ++n) EXPECT_TRUE(rt.HasScene("Lvl" + std::to_string(n))) << n;
    // The level scenes end at 19, the last case of the test above.
    EXPECT_FALSE(rt.HasScene("Lvl20"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Save"));  // written before the level scene loaded
    EXPECT_TRUE(std::filesystem::exists(data_ / "DataVersion.dat"));
}

// A preloader whose advert service waits for a later go-ahead.
void BuildSlowPreloader(Scene&) {
    AddShellSceneObjects();
    // Switched off right after creation, before a frame has run, so the service stays unready
    // until a test starts it.
    CreatePublisherObject()->GetComponent<AdsManager>()->m_initializeOnStart = false;
    GameObject* screen = GameObject::Create("LoadingScreen");
    GameObject* barObject = GameObject::Create("LoadingBar", &screen->transform());
    auto* image = barObject->AddComponent<Image>();
    image->SetFillAmount(0);
    auto* bar = barObject->AddComponent<LoadingBar>();
    bar->m_image = image;
    auto* preloader = screen->AddComponent<PreloaderController>();
    preloader->_loadingBar = bar;
    preloader->readyToLoad = [] { return AdsManager::Ready(); };
}

TEST_F(StartupFixture, BarFillsTowardsNineTenthsAndWaitsForTheAdsService) {
    rt.RegisterScene("SlowPreloader", BuildSlowPreloader);
    rt.LoadSceneNow("SlowPreloader");
    for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60);
    const float afterOneSecond = fills.back();
    EXPECT_GT(afterOneSecond, 0.45f);  // eased out: more than half way at half time
    EXPECT_LT(afterOneSecond, 0.9f);
    // Ten more seconds are far more than the fill needs; the bar rests at 0.9 and the scene stays,
    // as the service is still not ready.
    for (int i = 0; i < 600; ++i) rt.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(fills.back(), 0.9f);
    EXPECT_EQ(rt.ActiveScene().name(), "SlowPreloader");

    // Once the service answers, the bar goes from 0.9 to full and the level loads.
    AdsManager::Instance()->StartInitialization();
    StepWhileIn("SlowPreloader");
    EXPECT_EQ(fills.back(), 1.0f);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl1");
}

TEST_F(StartupFixture, ReadyBeforeTheFillEndsStopsItAtFull) {
    rt.RegisterScene("SlowPreloader", BuildSlowPreloader);
    rt.LoadSceneNow("SlowPreloader");
    // A single long step leaves the fill part of the way when the service is started, so the jump
    // to full has to cut the running animation short.
    rt.Step(0.5f);
    AdsManager::Instance()->StartInitialization();
    StepWhileIn("SlowPreloader");
    EXPECT_EQ(fills.back(), 1.0f);
}

TEST_F(StartupFixture, BarWithoutItsPictureDoesNothingAndStartUpGoesOn) {
    rt.RegisterScene("NoPicture", [](Scene&) {
        AddShellSceneObjects();
        CreatePublisherObject();
        GameObject* screen = GameObject::Create("LoadingScreen");
        auto* bar = GameObject::Create("LoadingBar", &screen->transform())->AddComponent<LoadingBar>();
        auto* preloader = screen->AddComponent<PreloaderController>();
        preloader->_loadingBar = bar;
        preloader->readyToLoad = [] { return AdsManager::Ready(); };
    });
    rt.LoadSceneNow("NoPicture");
    StepWhileIn("NoPicture");
    // The -1 shows that no picture was ever found, yet the level still opened: loading depends on
    // the service, not on the bar.
    EXPECT_EQ(fills.back(), -1.0f);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl1");
}

TEST_F(StartupFixture, AFirstRunWaitsOnTheTermsPanelAndSendsNoAnalyticsUntilAccept) {
    // Takes back the acceptance that the fixture's constructor stored, which makes this a first
    // run.
    PlayerPrefs::DeleteKey("UserAcceptTerms");
    rt.LoadSceneNow(kPreloaderScene);
    // Ten seconds pass with the terms unanswered, many times longer than start-up takes in the
    // other tests.
    for (int i = 0; i < 600; ++i) rt.Step(1.0f / 60);
    EXPECT_EQ(rt.ActiveScene().name(), kPreloaderScene);
    UITermsPanel* panel = rt.FindObjectOfType<UITermsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(MetricsService::Events().empty());
    panel->AcceptButton->Press();
    StepWhileIn(std::string(kPreloaderScene));
    rt.Step(1.0f / 60);  // the level's objects start
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl1");
    EXPECT_EQ(PlayerPrefs::GetInt("UserAcceptTerms"), 1);
    // What was raised while the panel waited leaves first, in order.
    std::vector<std::string> names;
    // The skipped event has no fixed place in the order, so keeping it would make the comparison
    // below depend on timing.
    for (const auto& e : MetricsService::Events())
        if (e.name != "MediationInit") names.push_back(e.name);  // sent whenever the service answers
    EXPECT_EQ(names, (std::vector<std::string>{"playtime", "session_start", "install"}));
}

// Even an empty name or a null object gives true. The one-second step leaves room for a delayed
// callback, which must not come.
TEST(GameInstanceTest, ShowInterLetsEverythingThroughWithoutCallingBack) {
    Runtime rt;
    bool called = false;
    EXPECT_TRUE(GameInstance::ShowInter("inter", nullptr, nullptr));
    EXPECT_TRUE(GameInstance::ShowInter("", GameObject::Create("Go"), [&](bool) { called = true; }));
    rt.Step(1.0f);
    EXPECT_FALSE(called);
}

}  // namespace
