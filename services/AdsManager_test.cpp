/*
 * Checks how the advert facade comes to life and goes away. Each scene test registers a scene that
 * builds the publisher object, loads it and steps frames until the terms flow has ended and Ready
 * can turn true. The cases differ in what the scene holds: the full object, one without analytics,
 * two at once, or no scene at all. The events and the instance are static, so delegates that refer
 * to locals are removed before a test ends.
 */
#include "services/AdsManager.h"

#include "platform/core/Log.h"
#include "services/ServicesFixture.h"
#include "services/TermsAndPrivacyPolicyFlow.h"

using namespace Engine;

namespace {

// A returning player: the terms were accepted on an earlier run.
class AdsManagerTest : public ServicesFixture {
protected:
    AdsManagerTest() { PlayerPrefs::SetInt("UserAcceptTerms", 1); }
};

TEST_F(AdsManagerTest, ReadyOnceTheTermsFlowHasEndedAndKeptAcrossLoads) {
    int initialized = 0;
    Delegate<> counter = [&] { ++initialized; };
    AdsManager::e_onAdsManagerInitialized += counter;
    LogCapture log;
    rt.RegisterScene("First",
                     [](Scene&) { CreatePublisherObject()->GetComponent<AdsManager>()->m_debugLogsOn = true; });
    rt.RegisterScene("Next", [](Scene&) {});
    EXPECT_FALSE(AdsManager::Ready());
    rt.LoadSceneNow("First");
    EXPECT_FALSE(AdsManager::Ready());  // the flow starts when the component starts
    Frames(5);
    EXPECT_TRUE(AdsManager::Ready());
    // Five frames have passed since the load, yet the event was raised a single time; listeners
    // can treat it as a one-off.
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ON TERMS AND ATT FLOW RESULT: True"), 1);
    EXPECT_TRUE(AnalyticsManager::Instance()->Initialized());
    // The publisher object must survive the scene change, otherwise Ready would fall back to false
    // here.
    rt.LoadSceneNow("Next");
    EXPECT_TRUE(AdsManager::Ready());
    AdsManager::e_onAdsManagerInitialized -= counter;
}

TEST_F(AdsManagerTest, WithoutStartFlagWaitsUntilAsked) {
    LogCapture log;
    rt.RegisterScene("First", [](Scene&) {
        // Built by hand instead of with CreatePublisherObject, so that there is no
        // AnalyticsManager and automatic start is off.
        auto* go = GameObject::Create("Publisher");
        go->AddComponent<TermsAndPrivacyPolicyFlow>();
        go->AddComponent<AdsManager>()->m_initializeOnStart = false;
    });
    rt.LoadSceneNow("First");
    Frames(5);
    EXPECT_FALSE(AdsManager::Ready());
    AdsManager::Instance()->StartInitialization();
    // The 600 frames outlast that wait. Missing analytics delays the facade and logs an error but
    // does not keep it from becoming ready.
    Frames(12 * 50);  // no second analytics service: its wait ends after 10 s
    EXPECT_TRUE(AdsManager::Ready());
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Error in initializing Analytics! It doesn't exist on Scene!"), 1);
}

TEST_F(AdsManagerTest, SecondInstanceDestroysItselfAndReadyEndsWithTheInstance) {
    LogCapture log;
    rt.RegisterScene("First", [](Scene&) {
        CreatePublisherObject();
        CreatePublisherObject();
    });
    rt.LoadSceneNow("First");
    Frames(5);
    // The surplus instance removes itself, so the one that remains still completes its
    // initialisation.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Two AdsManagers at the same time!"), 1);
    EXPECT_EQ(rt.FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_TRUE(AdsManager::Ready());
    // Immediate destruction clears the static reference before the next line. The checks use Exist
    // and Ready because Instance would create a new facade.
    Object::DestroyImmediate(&AdsManager::Instance()->gameObject());
    EXPECT_FALSE(AdsManager::Exist());
    EXPECT_FALSE(AdsManager::Ready());
}

// Unlike AnalyticsManager::Instance, this accessor never comes back empty here: it makes an object
// named AdsManager and logs an error. To ask without that side effect, use Exist.
TEST_F(AdsManagerTest, InstanceCreatesAMissingFacadeAndLogs) {
    LogCapture log;
    AdsManager* made = AdsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().Name(), "AdsManager");
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] AdsManager wasn't created yet!"), 1);
}

}  // namespace
