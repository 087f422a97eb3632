#include "services/AdsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "services/TermsAndPrivacyPolicyFlow.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(AdsManagerTest, ReadyOnceTheTermsFlowHasAcceptedAndKeptAcrossLoads) {
    int initialized = 0;
    Delegate<> counter = [&] { ++initialized; };
    AdsManager::e_onAdsManagerInitialized += counter;
    rt.RegisterScene("First", [](Scene&) { CreatePublisherObject(); });
    rt.RegisterScene("Next", [](Scene&) {});
    EXPECT_FALSE(AdsManager::Ready());
    rt.LoadSceneNow("First");
    EXPECT_FALSE(AdsManager::Ready());  // the flow starts when the component starts
    rt.Step(0.02f);
    EXPECT_TRUE(AdsManager::Ready());
    EXPECT_EQ(initialized, 1);
    rt.LoadSceneNow("Next");
    EXPECT_TRUE(AdsManager::Ready());
    AdsManager::e_onAdsManagerInitialized -= counter;
}

TEST_F(AdsManagerTest, WithoutStartFlagWaitsUntilAsked) {
    rt.RegisterScene("First", [](Scene&) {
        auto* go = GameObject::Create("Publisher");
        go->AddComponent<TermsAndPrivacyPolicyFlow>();
        go->AddComponent<AdsManager>()->m_initializeOnStart = false;
    });
    rt.LoadSceneNow("First");
    rt.Step(0.02f);
    EXPECT_FALSE(AdsManager::Ready());
    AdsManager::Instance()->StartInitialization();
    EXPECT_TRUE(AdsManager::Ready());
}

TEST_F(AdsManagerTest, SecondInstanceDestroysItselfAndReadyEndsWithTheInstance) {
    LogCapture log;
    rt.RegisterScene("First", [](Scene&) {
        CreatePublisherObject();
        CreatePublisherObject();
    });
    rt.LoadSceneNow("First");
    rt.Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Two AdsManagers at the same time!"), 1);
    EXPECT_EQ(rt.FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_TRUE(AdsManager::Ready());
    Object::DestroyImmediate(&AdsManager::Instance()->gameObject());
    EXPECT_FALSE(AdsManager::Exist());
    EXPECT_FALSE(AdsManager::Ready());
}

TEST_F(AdsManagerTest, InstanceCreatesAMissingFacadeAndLogs) {
    LogCapture log;
    AdsManager* made = AdsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().Name(), "AdsManager");
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] AdsManager wasn't created yet!"), 1);
}

}  // namespace
