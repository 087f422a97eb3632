/*
 * Loads small registered scenes and compares a shared trace with the order expected of the
 * context: install, create, inject, then awake. The scene's installer routes a signal from a
 * ticking spawner to a component found in the scene, so one frame passes through the container,
 * the signal bus and the scene. Further tests cover templates made through the container, teardown
 * on a scene change and installers added too late.
 */
#include "platform/di/SceneContext.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_trace;

struct SpawnHeroSignal {
    std::string HeroName;
};

class Wallet {
public:
    ~Wallet() { g_trace.push_back("delete Wallet"); }
    int coins = 0;
};

// A scene component found by the container, and a signal target.
class SpawnPoint : public Component {
public:
    void Spawn(const SpawnHeroSignal& s) { g_trace.push_back("spawn " + s.HeroName); }
};

// Fires one spawn signal per tick, from the container's tick.
class Spawner : public ITickable {
public:
    // Dereferences the result at once, which relies on the container providing its signal bus
    // without a binding.
    explicit Spawner(DiContainer& c) : bus_(*c.Resolve<SignalBus>()) { g_trace.push_back("new Spawner"); }
    ~Spawner() override { g_trace.push_back("delete Spawner"); }
    void Tick() override {
        g_trace.push_back("tick");
        bus_.Fire(SpawnHeroSignal{"hero"});
    }

private:
    SignalBus& bus_;
};

// The level's installer component, its fields wired by the scene builder.
class LevelInstaller : public SceneInstaller {
public:
    // The signal is declared before it is bound, since BindSignal logs an error for an undeclared
    // one. Only the spawner is non-lazy; the wallet waits until something asks for it, which here
    // is the first injected Consumer.
    void InstallBindings() override {
        g_trace.push_back("install");
        Container().DeclareSignal<SpawnHeroSignal>();
        Container().Bind<Wallet>().AsSingle();
        Container().Bind<SpawnPoint>().FromComponentInHierarchy().AsSingle();
        Container().BindInterfacesTo<Spawner>().AsSingle().NonLazy();
        Container().BindSignal<SpawnHeroSignal>().ToMethod(&SpawnPoint::Spawn);
    }
};

// Notes its hooks and what it was injected with.
class Consumer : public Component, public IInjectable {
public:
    void Inject(DiContainer& c) override {
        wallet = c.Resolve<Wallet>();
        container = &c;
        // The object's name in the line shows which consumer was injected, and when relative to
        // its Awake.
        g_trace.push_back("inject " + gameObject().Name());
    }
    void Awake() override { g_trace.push_back("awake " + gameObject().Name()); }
    void Update() override { g_trace.push_back("update " + gameObject().Name()); }
    Wallet* wallet = nullptr;
    DiContainer* container = nullptr;
};

class DiSceneContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        rt.RegisterScene("Lvl1", [](Scene&) {
            // The context's object is created first so that it builds and ticks ahead of the
            // scene's other components.
            GameObject* root = GameObject::Create("Context");
            auto* context = root->AddComponent<SceneContext>();
            // The installer can be added after the context component only because the context has
            // not been built yet; once built, it would refuse it.
            context->AddInstaller(*root->AddComponent<LevelInstaller>());
            GameObject::Create("hud")->AddComponent<Consumer>();
            GameObject* hidden = GameObject::Create("map");
            hidden->SetActive(false);
            hidden->AddComponent<SpawnPoint>();
            hidden->AddComponent<Consumer>();
        });
        rt.RegisterScene("Empty", [](Scene&) {});
        rt.RegisterTemplate("Window", [](GameObject& root) { root.AddComponent<Consumer>(); });
    }
    SceneContext* Context() { return rt.FindObjectOfType<SceneContext>(); }

    Runtime rt;
    LogCapture log;
};

TEST_F(DiSceneContextTest, BuildInstallsThenCreatesThenInjectsTheScene) {
    rt.LoadSceneNow("Lvl1");
    // The object "map" is inactive: it is injected like the others but has no awake line.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"install", "new Spawner", "inject hud", "inject map", "awake hud"}));
    DiContainer& di = Context()->Container();
    EXPECT_EQ(di.name(), "Lvl1");
    // Passing true includes the inactive consumer on "map".
    for (Consumer* c : rt.FindObjectsOfType<Consumer>(true)) {
        EXPECT_EQ(c->wallet, di.Resolve<Wallet>());
        EXPECT_EQ(c->container, &di);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DiSceneContextTest, TicksOncePerFrameBeforeTheSceneUpdates) {
    rt.LoadSceneNow("Lvl1");
    // Drops the lines of the load, so that only the two frames remain.
    g_trace.clear();
    rt.Step(1.f / 60);
    rt.Step(1.f / 60);
    // The spawn point sits on an inactive object: found all the same.
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"tick", "spawn hero", "update hud", "tick", "spawn hero", "update hud"}));
}

TEST_F(DiSceneContextTest, WindowsMadeThroughTheContainerGetTheSceneServices) {
    rt.LoadSceneNow("Lvl1");
    DiContainer& di = Context()->Container();
    GameObject* window = di.Instantiate("Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<Consumer>()->wallet, di.Resolve<Wallet>());
    EXPECT_EQ(g_trace.back(), "inject Window(Clone)");  // after its Awake
}

TEST_F(DiSceneContextTest, LoadingASceneTearsTheContainerDown) {
    rt.LoadSceneNow("Lvl1");
    rt.Step(1.f / 60);
    // Points into the context's container and dies with it, so it must not be used after the scene
    // change below.
    DiContainer* old = &Context()->Container();
    ASSERT_NE(old->Resolve<Wallet>(), nullptr);
    g_trace.clear();

    // Only requests the load; the current scene still gets its frame in the next Step.
    rt.LoadScene("Empty");
    rt.Step(1.f / 60);  // ticks once more, then the load at the end of the frame
    // Newest first: the wallet was made when the scene was injected, after the spawner.
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"tick", "spawn hero", "update hud", "delete Wallet", "delete Spawner"}));
    // The scene "Empty" has no context, so finding one would mean that the old one survived.
    EXPECT_EQ(Context(), nullptr);

    // A second visit builds a fresh container with fresh objects.
    g_trace.clear();
    rt.LoadSceneNow("Lvl1");
    EXPECT_EQ(g_trace.front(), "install");
    // Exactly one spawner was created for the second visit, and none was carried over from the
    // first.
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "new Spawner"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DiSceneContextTest, InstallersRunInOrderAndLateOnesAreRefused) {
    rt.RegisterScene("Plain", [](Scene&) {
        auto* context = GameObject::Create("Context")->AddComponent<SceneContext>();
        context->AddInstaller([](DiContainer& c) {
            g_trace.push_back("first");
            c.Bind<Wallet>().AsSingle().NonLazy();
        });
        context->AddInstaller([](DiContainer& c) {
            g_trace.push_back("second");
            // Resolves during the build, before the root bindings are created, so this call is
            // what creates the wallet. The 5 read back at the end shows that the later build steps
            // kept this object.
            c.Resolve<Wallet>()->coins = 5;
        });
    });
    rt.LoadSceneNow("Plain");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first", "second"}));
    Context()->AddInstaller([](DiContainer&) { g_trace.push_back("late"); });
    // A second Build returns at once, so neither the earlier installers nor the late one add to
    // the two lines.
    Context()->Build();
    EXPECT_EQ(g_trace.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Installer added after the scene's container was built; ignored"), 1);
    EXPECT_EQ(Context()->Container().Resolve<Wallet>()->coins, 5);
}

}  // namespace
