/*
 * Exercises the container through small services that append to a shared trace when they are
 * built, ticked and destroyed. Comparing the whole trace pins down order as well as occurrence,
 * while the captured log shows which failures were reported. Each test binds types, resolves them
 * or runs ResolveRoots and Tick, and then checks pointers, trace and log together. Where
 * destruction matters, the container lives in an inner block so that the trace can be read after
 * it is gone.
 */
#include "platform/di/DiContainer.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_trace;

// A plain service that notes its construction, ticks and destruction.
class Noted {
public:
    // The parameter has been moved from by the time the body runs, so the trace line has to read
    // name_.
    explicit Noted(std::string name) : name_(std::move(name)) { g_trace.push_back("new " + name_); }
    // Runs after the derived part is gone but while name_ is still alive, so a Fog or Counter can
    // still report its own name here.
    virtual ~Noted() { g_trace.push_back("delete " + name_); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Wallet : public Noted {
public:
    Wallet() : Noted("Wallet") {}
    int coins = 0;
};

// A second base first in the layout, so interface pointers differ from the object's.
class IFog {
public:
    virtual ~IFog() = default;
    virtual int Moves() const = 0;
};
// ITickable is the last of three bases, so a pointer to it needs an adjusting cast from Fog*;
// reusing the object's own address would call through the wrong subobject.
class Fog : public IFog, public Noted, public ITickable {
public:
    Fog() : Noted("Fog") {}
    void Tick() override {
        ++ticks;
        g_trace.push_back("tick Fog");
    }
    int Moves() const override { return ticks; }
    int ticks = 0;
};

// The subclasses differ only in the letter they pass. They have to be separate types because
// bindings are made per type, and the letter tells their trace lines apart.
class Ticker : public Noted, public ITickable {
public:
    explicit Ticker(std::string name) : Noted(std::move(name)) {}
    void Tick() override { g_trace.push_back("tick " + name()); }
};
class TickA : public Ticker {
public:
    TickA() : Ticker("A") {}
};
class TickB : public Ticker {
public:
    TickB() : Ticker("B") {}
};
class TickC : public Ticker {
public:
    TickC() : Ticker("C") {}
};

// Takes the container first, then its bound arguments.
class Counter : public Noted {
public:
    // Resolving the wallet in the initializer list makes the container create or find a second
    // service while it is still creating this one. The values are copied into points, so the
    // counter does not depend on the caller's vector.
    Counter(DiContainer& c, std::string name, const std::vector<int>& values)
        : Noted("Counter"), wallet(c.Resolve<Wallet>()), label(std::move(name)), points(values) {}
    Wallet* wallet;
    std::string label;
    std::vector<int> points;
};

class Label : public Component {};

class Loop1;
class Loop2;
class Loop1 {
public:
    // Together with Loop2's constructor this would recurse without end if the container did not
    // notice that Loop1 is already being created.
    explicit Loop1(DiContainer& c) : other(c.Resolve<Loop2>()) {}
    Loop2* other;
};
class Loop2 {
public:
    explicit Loop2(DiContainer& c) : other(c.Resolve<Loop1>()) {}
    Loop1* other;
};

class DiContainerTest : public ::testing::Test {
protected:
    // The fixture members are new for each test, but the trace is global and would otherwise carry
    // lines over from the test before.
    void SetUp() override { g_trace.clear(); }
    Runtime rt;
    LogCapture log;
};

TEST_F(DiContainerTest, SingleBindingsAreCreatedOnFirstRequestOrAtBuild) {
    struct Case {
        const char* name;
        bool nonLazy;
        std::vector<std::string> afterRoots;
    } cases[] = {
        {"lazy", false, {}},
        {"non-lazy", true, {"new Wallet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trace.clear();
        {
            DiContainer di;
            if (c.nonLazy)
                di.Bind<Wallet>().AsSingle().NonLazy();
            else
                di.Bind<Wallet>().AsSingle();
            // Binding alone constructs nothing, not even with NonLazy; that only takes effect in
            // ResolveRoots.
            EXPECT_TRUE(g_trace.empty());
            di.ResolveRoots();
            EXPECT_EQ(g_trace, c.afterRoots);
            Wallet* first = di.Resolve<Wallet>();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(di.Resolve<Wallet>(), first);
            // In both cases the trace holds a single creation after two requests: the lazy wallet
            // was made by the first Resolve, the non-lazy one by ResolveRoots.
            EXPECT_EQ(g_trace, (std::vector<std::string>{"new Wallet"}));
        }
        EXPECT_EQ(g_trace.back(), "delete Wallet");
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DiContainerTest, InterfacesAndSelfReachOneObject) {
    DiContainer di;
    // Only IFog is listed, yet ITickable is reachable below as well, so a type's tick interface
    // need not be named.
    di.BindInterfacesAndSelfTo<Fog, IFog>().AsSingle();
    Fog* fog = di.Resolve<Fog>();
    ASSERT_NE(fog, nullptr);
    // The static_cast yields the address of the right base subobject, so these checks compare
    // adjusted pointers rather than just the object's address.
    EXPECT_EQ(di.Resolve<IFog>(), static_cast<IFog*>(fog));
    EXPECT_EQ(di.Resolve<ITickable>(), static_cast<ITickable*>(fog));
    di.Tick();
    // One tick seen through IFog shows that the ticked object and the resolved one are the same.
    EXPECT_EQ(di.Resolve<IFog>()->Moves(), 1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "new Fog"), 1);

    // Bound to its interfaces only: not reachable as itself.
    DiContainer other;
    other.BindInterfacesTo<Fog>().AsSingle();
    EXPECT_NE(other.TryResolve<ITickable>(), nullptr);
    EXPECT_EQ(other.TryResolve<Fog>(), nullptr);
}

TEST_F(DiContainerTest, TickablesTickInBindingOrderOncePerTick) {
    DiContainer di;
    di.BindInterfacesTo<TickB>().AsSingle().NonLazy();
    di.Bind<Wallet>().AsSingle().NonLazy();
    di.BindInterfacesAndSelfTo<TickA>().AsSingle();  // lazy: still created at build, to be ticked
    di.Bind<TickC>().AsSingle().NonLazy();           // not bound to ITickable: never ticked
    di.ResolveRoots();
    // The non-lazy bindings come first, in binding order (B, Wallet, C). A was bound before C but
    // is lazy, so it is created afterwards, only because it has to tick.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"new B", "new Wallet", "new C", "new A"}));
    g_trace.clear();
    di.Tick();
    di.Tick();
    // Two calls give two rounds of B then A. C implements ITickable too, but was bound only as
    // itself and leaves no line.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"tick B", "tick A", "tick B", "tick A"}));
}

// The steps share one container and one log, so the counts depend on the order in which the
// failures are provoked.
TEST_F(DiContainerTest, FailuresLogAndResolveToNull) {
    DiContainer di("Lvl1");
    EXPECT_EQ(di.Resolve<Wallet>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to resolve 'Wallet': nothing is bound to it"), 1);
    // The container's name is passed along as the context of its log entries.
    ASSERT_EQ(log.Entries().back().context, "Lvl1");

    EXPECT_EQ(di.TryResolve<Fog>(), nullptr);
    // Still the one error from the Resolve above: TryResolve reports a missing binding by its null
    // result alone.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

    di.Bind<IFog>().AsSingle();  // an interface cannot be created
    EXPECT_EQ(di.Resolve<IFog>(), nullptr);
    EXPECT_EQ(log.CountContaining("'IFog' cannot be created by the container"), 1);

    di.Bind<Loop1>().AsSingle();
    di.Bind<Loop2>().AsSingle();
    Loop1* loop = di.Resolve<Loop1>();
    ASSERT_NE(loop, nullptr);
    // Loop1's constructor asks for Loop2, whose constructor asks for Loop1 again. That innermost
    // request logs the error and gets null, so Loop2 is finished with a null pointer and Loop1 is
    // finished with a valid Loop2.
    EXPECT_EQ(loop->other->other, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Circular dependency while creating 'Loop1'"), 1);

    di.Bind<Label>().FromComponentInHierarchy();
    EXPECT_EQ(di.Resolve<Label>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "No 'Label' found in the scene"), 1);
}

TEST_F(DiContainerTest, ConstructorArgumentsAndFactories) {
    DiContainer di;
    std::vector<int> points{3, 1, 2};
    di.Bind<Wallet>().AsSingle();
    // The container passes itself first and the bound arguments after it, so the constructor
    // receives di, "heroes" and {3, 1, 2}.
    di.BindInterfacesAndSelfTo<Counter>().AsSingle().WithArguments(std::string("heroes"), points);
    int made = 0;
    // Capturing the counter by reference lets the test see how often the factory ran.
    di.Bind<Noted>().FromMethod([&made](DiContainer&) {
        ++made;
        return std::make_unique<Noted>("made");
    });
    points.clear();  // arguments were copied at binding time

    Counter* counter = di.Resolve<Counter>();
    ASSERT_NE(counter, nullptr);
    // The pointer taken inside the constructor and the one resolved here must be the same wallet.
    EXPECT_EQ(counter->wallet, di.Resolve<Wallet>());
    EXPECT_EQ(counter->label, "heroes");
    EXPECT_EQ(counter->points, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(di.Resolve<Noted>()->name(), "made");
    di.Resolve<Noted>();
    // Two requests ran the factory once, so its result is kept even without AsSingle.
    EXPECT_EQ(made, 1);
}

TEST_F(DiContainerTest, OwnsWhatItCreatesNeverInstancesOrComponents) {
    // Declared outside the inner block so that it outlives the container that refers to it.
    Wallet outside;
    GameObject* go = GameObject::Create("hud");
    go->SetActive(false);
    Label* label = go->AddComponent<Label>();
    // Drops the "new Wallet" line of the outside object, leaving only what happens during the
    // container's life.
    g_trace.clear();
    {
        DiContainer di;
        di.Bind<Wallet>().FromInstance(&outside);
        di.Bind<Fog>().AsSingle();
        di.Bind<Counter>().AsSingle().WithArguments(std::string("x"), std::vector<int>{});
        di.Bind<Label>().FromComponentInHierarchy().AsSingle();
        EXPECT_EQ(di.Resolve<Label>(), label);  // found on an inactive object
        di.Resolve<Fog>();
        di.Resolve<Counter>();
        EXPECT_EQ(di.Resolve<Wallet>(), &outside);
        // The container and its signal bus can be resolved without being bound, which lets
        // services ask for them in their constructors.
        EXPECT_EQ(di.Resolve<DiContainer>(), &di);
        EXPECT_EQ(di.Resolve<SignalBus>(), &di.Signals());
    }
    // Destruction runs in reverse order of creation, so a service goes before the ones made
    // earlier. No "delete Wallet" appears, because the instance was only lent to the container.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"new Fog", "new Counter", "delete Counter", "delete Fog"}));
    EXPECT_TRUE(label->IsAlive());
}

TEST_F(DiContainerTest, DestroyedComponentsResolveToNull) {
    DiContainer di;
    Label* kept = GameObject::Create("a")->AddComponent<Label>();
    di.Bind<Label>().FromInstance(kept);
    // Destroying the object takes its component along, and the binding has to notice this instead
    // of returning the old pointer.
    Object::DestroyImmediate(&kept->gameObject());
    EXPECT_EQ(di.Resolve<Label>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Label' bound to the container has been destroyed"), 1);

    // Also when the component is bound through an interface of it.
    class FogView : public Component, public IFog {
    public:
        int Moves() const override { return 0; }
    };
    FogView* view = GameObject::Create("fog")->AddComponent<FogView>();
    // The contract IFog is not a Component, but the pointer passed in has the type FogView*, which
    // still shows that the instance is one.
    di.Bind<IFog>().FromInstance(view);
    EXPECT_EQ(di.Resolve<IFog>(), static_cast<IFog*>(view));
    Object::DestroyImmediate(view);
    EXPECT_EQ(di.Resolve<IFog>(), nullptr);

    // A scene lookup finds the next one instead.
    DiContainer found;
    found.Bind<Label>().FromComponentInHierarchy();
    Label* first = GameObject::Create("b")->AddComponent<Label>();
    Label* second = GameObject::Create("c")->AddComponent<Label>();
    EXPECT_EQ(found.Resolve<Label>(), first);
    Object::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(found.Resolve<Label>(), second);
}

// A window part that takes the wallet from the container.
class WalletView : public Component, public IInjectable {
public:
    void Inject(DiContainer& c) override {
        _coinsController = c.Resolve<Wallet>();
        // Counted so that a test can tell one injection from a repeated one.
        ++injections;
    }
    Wallet* _coinsController = nullptr;
    int injections = 0;
};

// A plain service injected after the container creates it.
class Late : public IInjectable {
public:
    // Runs after construction, so wallet is still null while the object is being constructed.
    void Inject(DiContainer& c) override { wallet = c.Resolve<Wallet>(); }
    Wallet* wallet = nullptr;
};

TEST_F(DiContainerTest, InjectsTemplateInstancesAndCreatedObjects) {
    rt.RegisterTemplate("Window", [](GameObject& root) {
        root.AddComponent<WalletView>();
        GameObject* page = GameObject::Create("page", &root.transform());
        // An inactive child checks that injection goes down the hierarchy and does not skip
        // inactive objects. Its Label is not injectable and has to be passed over.
        page->SetActive(false);
        page->AddComponent<Label>();
        page->AddComponent<WalletView>();
    });
    DiContainer di;
    di.Bind<Wallet>().AsSingle();
    di.Bind<Late>().AsSingle();

    GameObject* window = di.Instantiate("Window");
    ASSERT_NE(window, nullptr);
    // The argument includes inactive objects; without it the view on the page would be missing and
    // the count would not be 2.
    auto views = window->GetComponentsInChildren<WalletView>(true);
    ASSERT_EQ(views.size(), 2u);
    for (WalletView* v : views) {
        EXPECT_EQ(v->_coinsController, di.Resolve<Wallet>());
        EXPECT_EQ(v->injections, 1);
    }
    EXPECT_EQ(di.Resolve<Late>()->wallet, di.Resolve<Wallet>());

    EXPECT_EQ(di.Instantiate("Missing"), nullptr);
    di.Dispose();
    // Created through the runtime and not the container, so nothing has been injected before the
    // call below. A disposed container then injects nothing, and the count stays 0.
    GameObject* afterDispose = rt.Instantiate("Window");
    di.Inject(*afterDispose);
    EXPECT_EQ(afterDispose->GetComponent<WalletView>()->injections, 0);
    EXPECT_EQ(di.Resolve<Wallet>(), nullptr);
}

}  // namespace
