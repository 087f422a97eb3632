/*
 * Checks how signals travel from Fire through the bus to targets resolved from the container,
 * again by way of a shared trace. The fixture declares two signals; the tests add routes and
 * targets in different orders and then fire. They cover delivery order, late lookup of targets,
 * reported mistakes, and handlers that fire or bind during a delivery.
 */
#include "platform/di/SignalBus.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct SpawnSignal {
    // Left empty, it shows up in the trace as "<new>".
    std::optional<std::string> HeroName;
};
struct TaxSignal {};
struct NeverDeclared {};

std::vector<std::string> g_trace;

class Spawner {
public:
    // Traced so that a test can see the spawner being created by the first signal that needs it.
    Spawner() { g_trace.push_back("new Spawner"); }
    void Spawn(const std::optional<std::string>& name) { g_trace.push_back("spawn " + name.value_or("<new>")); }
    void SpawnTax() { g_trace.push_back("tax"); }
};

class Sound {
public:
    void WaveStart() { g_trace.push_back("waveStart"); }
    void OnSpawn(const SpawnSignal&) { g_trace.push_back("sound heard"); }
};

class DiSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        di.DeclareSignal<SpawnSignal>();
        di.DeclareSignal<TaxSignal>();
    }
    // Binds Spawner before Sound for the spawn signal, and that order is the one the traces
    // expect. No target is bound here; each test decides which of them exist.
    void RouteLikeALevel() {
        di.BindSignal<SpawnSignal>().ToMethod<Spawner>(
            [](Spawner& s, const SpawnSignal& signal) { s.Spawn(signal.HeroName); });
        di.BindSignal<TaxSignal>().ToMethod<Spawner>(&Spawner::SpawnTax);
        di.BindSignal<SpawnSignal>().ToMethod<Sound>(&Sound::WaveStart);
    }
    Runtime rt;
    LogCapture log;
    DiContainer di;
    Sound sound;
};

TEST_F(DiSignalTest, HandlersRunInBindingOrderOnTargetsResolvedAtFireTime) {
    RouteLikeALevel();
    di.BindSignal<SpawnSignal>().ToMethod(&Sound::OnSpawn);
    // The targets are bound after the routes: they are looked up when the signal fires.
    di.Bind<Spawner>().AsSingle();
    di.Bind<Sound>().FromInstance(&sound);
    EXPECT_TRUE(g_trace.empty());

    struct Case {
        const char* name;
        std::function<void()> fire;
        std::vector<std::string> expected;
    } cases[] = {
        {"recruit", [&] { di.Fire(SpawnSignal{}); }, {"new Spawner", "spawn <new>", "waveStart", "sound heard"}},
        {"named", [&] { di.Fire(SpawnSignal{"Bob"}); }, {"spawn Bob", "waveStart", "sound heard"}},
        {"tax", [&] { di.Fire(TaxSignal{}); }, {"tax"}},
    };
    // The cases share one container, so their order matters: "recruit" creates the spawner, and
    // the later cases find it already there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trace.clear();
        c.fire();
        EXPECT_EQ(g_trace, c.expected);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DiSignalTest, UndeclaredAndUnroutableSignalsAreLogged) {
    di.Fire(NeverDeclared{});
    EXPECT_EQ(log.Count(LogLevel::Error, "Signal 'NeverDeclared' was fired but never declared"), 1);

    di.BindSignal<NeverDeclared>().ToMethod<Sound>([](Sound& s, const NeverDeclared&) { s.WaveStart(); });
    EXPECT_EQ(log.Count(LogLevel::Error, "Signal 'NeverDeclared' is bound but was never declared"), 1);
    di.Bind<Sound>().FromInstance(&sound);
    di.Fire(NeverDeclared{});
    // The route was kept and its target is bound, but the signal is still undeclared, so nothing
    // is delivered.
    EXPECT_TRUE(g_trace.empty());

    // A handler whose target is not bound is skipped; the others still run.
    RouteLikeALevel();
    di.Fire(SpawnSignal{});
    // Sound was bound above and Spawner was not, so only the second of the two routes leaves a
    // line.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"waveStart"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to resolve 'Spawner': nothing is bound to it"), 1);

    di.DeclareSignal<SpawnSignal>();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Signal 'SpawnSignal' is already declared"), 1);
}

// Fires a tax signal from inside a spawn handler, and binds a new route while
// the spawn signal is being delivered.
class Relay {
public:
    explicit Relay(DiContainer& c) : container(c) {}
    void OnSpawn(const SpawnSignal&) {
        g_trace.push_back("relay");
        // Delivered in full before this call returns, so its lines land in the middle of the spawn
        // delivery.
        container.Fire(TaxSignal{});
        // Without this flag each spawn signal would add one more route, and "waveStart" would
        // multiply from fire to fire.
        if (!bound) {
            bound = true;
            container.BindSignal<SpawnSignal>().ToMethod<Sound>(&Sound::WaveStart);
        }
    }
    DiContainer& container;
    bool bound = false;
};

TEST_F(DiSignalTest, NestedFiresAreSynchronousAndLateRoutesWaitForTheNextFire) {
    di.Bind<Relay>().AsSingle();
    di.Bind<Spawner>().AsSingle();
    di.Bind<Sound>().FromInstance(&sound);
    di.BindSignal<SpawnSignal>().ToMethod(&Relay::OnSpawn);
    di.BindSignal<TaxSignal>().ToMethod(&Spawner::SpawnTax);
    di.Fire(SpawnSignal{});
    // The tax signal creates the spawner on the way. The route to Sound was added during this
    // delivery, so "waveStart" is absent.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"relay", "new Spawner", "tax"}));
    g_trace.clear();
    di.Fire(SpawnSignal{});
    // Now the added route takes part, after the relay because it was bound later, and the spawner
    // already exists.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"relay", "tax", "waveStart"}));

    g_trace.clear();
    di.Dispose();
    // Firing on a disposed container must reach no handler, although routes and targets were bound
    // before.
    di.Fire(SpawnSignal{});
    EXPECT_TRUE(g_trace.empty());
}

}  // namespace
