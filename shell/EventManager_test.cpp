/*
 * Exercises the string bus without a bus object, with one found by searching the scene, and across
 * scene loads. Each test gets its own Runtime and Listener from the fixture. The listener turns
 * every call into a short text, so comparing one list checks which handlers ran, in what order and
 * with what parameter.
 */
#include "shell/EventManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

struct Listener {
    std::vector<std::string> got;
    // A null object is written as "none", so raising with nullptr and "True" records "none:True".
    void On(GameObject* obj, const std::string& param) { got.push_back((obj ? obj->Name() : "none") + ":" + param); }
    void Other(GameObject*, const std::string& param) { got.push_back("other:" + param); }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Declared first, so it is created before the listener and destroyed after it.
    Runtime rt;
    Listener l;
    EventListener on{&l, &Listener::On};
    EventListener other{&l, &Listener::Other};
};

TEST_F(EventManagerTest, WithoutABusRegisteringLogsAndRaisingIsSilent) {
    LogCapture log;
    EventManager::StartListening("GamePaused", on);
    EXPECT_EQ(log.Count(LogLevel::Info, "Have no event manager on scene"), 1);
    EventManager::TriggerEvent("GamePaused", nullptr, "True");
    EventManager::StopListening("GamePaused", on);
    EXPECT_TRUE(l.got.empty());
    // The single entry is the one from registering; raising and unregistering without a bus added
    // nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(EventManagerTest, RegisteringFindsTheBusPlacedInTheScene) {
    // The listener wakes before the bus of its scene has published itself.
    struct EarlyListener : Component {
        EventListener listener;
        explicit EarlyListener(EventListener l) : listener(std::move(l)) {}
        void Awake() override { EventManager::StartListening("GamePaused", listener); }
    };
    LogCapture log;
    rt.RegisterScene("A", [&](Scene&) {
        // The listener object is made before the bus, so its registration has to find the bus by
        // searching the scene.
        GameObject::Create("Listener")->AddComponent<EarlyListener>(on);
        GameObject::Create("Bus")->AddComponent<EventManager>();
    });
    rt.LoadSceneNow("A");
    EXPECT_EQ(log.Count("Have no event manager on scene"), 0);
    EventManager::TriggerEvent("GamePaused", nullptr, "True");
    EventManager::TriggerEvent("GamePaused", nullptr, "False");
    EventManager::TriggerEvent("gamepaused", nullptr, "x");  // names are case-sensitive
    EventManager::TriggerEvent("NobodyListens", nullptr, "x");
    // Only two of the four raises match the registered name exactly.
    EXPECT_EQ(l.got, (std::vector<std::string>{"none:True", "none:False"}));
    EXPECT_EQ(EventManager::instance(), GameObject::Find("Bus")->GetComponent<EventManager>());
}

TEST_F(EventManagerTest, RemovedListenerLeavesOthersAndTheEntryStays) {
    GameObject::Create("Bus")->AddComponent<EventManager>();
    GameObject* tapped = GameObject::Create("Hut");
    EventManager::StartListening("UserClick", on);
    EventManager::StartListening("UserClick", other);
    EventManager::StopListening("UserClick", on);
    EventManager::TriggerEvent("UserClick", tapped, "");
    EXPECT_EQ(l.got, (std::vector<std::string>{"other:"}));
    EventManager::StopListening("UserClick", other);
    // Removing the last listener empties the event but keeps its key in the dictionary, so count
    // stays 1.
    EXPECT_EQ(EventManager::instance()->eventDictionary.count("UserClick"), 1u);
    EXPECT_TRUE(EventManager::instance()->eventDictionary["UserClick"].Empty());
}

TEST_F(EventManagerTest, BusSurvivesSceneLoadsAndACopyDestroysItself) {
    rt.RegisterScene("A", [](Scene&) { GameObject::Create("Bus")->AddComponent<EventManager>(); });
    rt.LoadSceneNow("A");
    EventManager* bus = EventManager::instance();
    ASSERT_NE(bus, nullptr);
    // Loading A again builds a second Bus object. Its Awake sees another instance published and
    // destroys its own object, so after the steps the first bus is the only one left.
    rt.LoadScene("A");
    rt.Step(0.016f);
    rt.Step(0.016f);
    EXPECT_EQ(EventManager::instance(), bus);
    EXPECT_EQ(rt.FindObjectsOfType<EventManager>().size(), 1u);
}

}  // namespace
