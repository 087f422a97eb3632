/*
 * Runs the pool inside a real runtime: each test describes its pools, loads a scene holding a
 * camera and a manager, and then works through the static calls. The fixture registers three
 * templates that differ in the components they carry, and its Run helper moves time forward in
 * small steps. Checks look at the copies themselves, at the pool's counters and at captured log
 * texts. The return paths outside the manager, such as PoolDestroy, CustomDestroy and the lifetime
 * components, are tested here too, since they end in the same pool.
 */
#include "kit/TheObjectPool.h"

#include "kit/ExtensionMethods.h"
#include "kit/PoolExtensionMethods.h"
#include "kit/PoolObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

using namespace WickerTools;
using Engine::GameObject;
using Engine::LogCapture;
using Engine::LogLevel;
using Policy = TheObjectPool::Pool::EResizePolicy;

namespace {

// Counts the calls per copy, which shows whether a copy taken by force was told about its end
// before its new start.
struct Listener : Engine::Component, TheObjectPool::IPoolObject {
    int begins = 0, ends = 0;
    void PoolBeginPlay() override { ++begins; }
    void PoolEndPlay() override { ++ends; }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Spark has just the PoolObject, Flash adds a Listener, and Plain has neither, so an entry
        // that starts with Plain must be refused.
        rt.RegisterTemplate("Spark", [](GameObject& root) { root.AddComponent<PoolObject>(); });
        rt.RegisterTemplate("Flash", [](GameObject& root) {
            root.AddComponent<PoolObject>();
            root.AddComponent<Listener>();
        });
        rt.RegisterTemplate("Plain", [](GameObject&) {});
        rt.RegisterScene("Level", [this](Engine::Scene&) {
            GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
            auto* pool = GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>();
            // The manager reads m_pools once in Init, so the entries are set while the scene is
            // being built. The function reads the fixture's member when the scene loads, which is
            // why Load assigns entries first.
            pool->m_pools = entries;
        });
        Engine::Screen::SetSize(100, 100);
    }

    void Load(std::vector<TheObjectPool::Pool> pools) {
        entries = std::move(pools);
        rt.LoadSceneNow("Level");
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed float steps. Without it a sum landing
        // just under the target would add one more step of 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) rt.Step(0.1f);
    }

    Engine::Runtime rt;
    std::vector<TheObjectPool::Pool> entries;
};

// A size of 3 must give three inactive children and three free copies before the first request.
// The holder hangs under the manager, and a copy has its template's plain name.
TEST_F(PoolTest, CopiesAreMadeUpFrontInactiveUnderTheHolder) {
    Load({{"sparks", {"Spark"}, 3, Policy::LIMIT}});
    TheObjectPool::GOPool* pool = TheObjectPool::FindPool("sparks");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(pool->FreeCount(), 3);
    EXPECT_EQ(pool->Holder()->transform().parent(), TheObjectPool::GetTransform());
    EXPECT_FALSE(pool->Holder()->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(pool->Holder()->transform().GetChild(0)->gameObject().Name(), "Spark");
    EXPECT_TRUE(TheObjectPool::Has("sparks"));
    EXPECT_FALSE(TheObjectPool::Has(""));
}

TEST_F(PoolTest, LimitGivesNothingWhenExhaustedAndTheReturnedCopyNext) {
    Load({{"sparks", {"Spark"}, 2, Policy::LIMIT}});
    GameObject* a = TheObjectPool::Get("sparks", {1, 2, 0}, 0, true);
    GameObject* b = TheObjectPool::Get("sparks", false);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), (Engine::Vector3{1, 2, 0}));
    // Both copies are out, so LIMIT answers with null. Once a is returned it is the sole free
    // copy, and the next request must yield exactly that one.
    EXPECT_EQ(TheObjectPool::Get("sparks", false), nullptr);
    TheObjectPool::PutBack(a->GetComponent<PoolObject>());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(TheObjectPool::Get("sparks", false), a);
}

// The two copies go out at about 1 and 3 seconds. With none free, the third request takes back the
// one from 3 seconds and leaves the older one running.
TEST_F(PoolTest, ReuseTakesTheNewestCopyNotTheOldest) {
    Load({{"flashes", {"Flash"}, 2, Policy::REUSE}});
    Run(1.0f);
    GameObject* early = TheObjectPool::Get("flashes", false);
    Run(2.0f);
    GameObject* late = TheObjectPool::Get("flashes", false);
    ASSERT_TRUE(early && late);
    EXPECT_NEAR(late->GetComponent<PoolObject>()->activationTime, 3.0f, 1e-3);
    GameObject* third = TheObjectPool::Get("flashes", {4, 0, 0}, 0, true);
    EXPECT_EQ(third, late);
    EXPECT_EQ(third->transform().position(), (Engine::Vector3{4, 0, 0}));
    EXPECT_TRUE(early->activeSelf());
    auto* listener = late->GetComponent<Listener>();
    // The reused copy began, was ended by force and began again: two begins and one end.
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(listener->begins, 2);
}

// Templates are used in turn. Five copies run Spark, Flash, Spark, Flash, Spark, so the sixth is a
// Flash; ids start at 0, so it has poolId 5 and there are 6 slots.
TEST_F(PoolTest, GrowMakesOneCopyFromTheNextTemplateAndWidensTheSlots) {
    Load({{"mixed", {"Spark", "Flash"}, 5, Policy::GROW}, {"one", {"Spark", "Flash"}, 1, Policy::GROW}});
    TheObjectPool::GOPool* mixed = TheObjectPool::FindPool("mixed");
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back(TheObjectPool::Get("mixed", false)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Spark", "Flash", "Spark", "Flash", "Spark"}));
    GameObject* grown = TheObjectPool::Get("mixed", false);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Name(), "Flash");
    EXPECT_EQ(grown->GetComponent<PoolObject>()->poolId, 5);
    EXPECT_EQ(mixed->SlotCount(), 6);

    // The smallest pool that can grow: from one slot to two, with the turn passing from Spark to
    // Flash.
    TheObjectPool::Get("one", false);
    GameObject* second = TheObjectPool::Get("one", false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<PoolObject>()->poolId, 1);
    EXPECT_EQ(second->Name(), "Flash");
    EXPECT_EQ(TheObjectPool::FindPool("one")->SlotCount(), 2);
}

TEST_F(PoolTest, ReturningTwiceIsQuietAndCopiesGoBackUnderTheHolder) {
    Load({{"sparks", {"Spark"}, 1, Policy::LIMIT}});
    GameObject* a = TheObjectPool::Get("sparks", false);
    // Moves the copy out of the holder, as a user of it might, so that the return has to put it
    // back.
    a->transform().SetParent(nullptr);
    LogCapture log;
    PoolExtensionMethods::PoolDestroy(a);
    PoolExtensionMethods::PoolDestroy(a);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(a->transform().parent(), &TheObjectPool::FindPool("sparks")->Holder()->transform());
    // Still 1 after two returns. A copy queued twice could be handed to two users at once.
    EXPECT_EQ(TheObjectPool::FindPool("sparks")->FreeCount(), 1);
}

TEST_F(PoolTest, BadEntriesAndRequestsLogTheirErrors) {
    // Capture starts before Load because the manager reports bad entries while the scene loads.
    LogCapture log;
    Load({{"plain", {"Plain"}, 2, Policy::LIMIT},
          {"sparks", {"Spark"}, 1, Policy::LIMIT},
          {"sparks", {"Flash"}, 4, Policy::LIMIT},
          {"empty", {}, 3, Policy::LIMIT},
          {"zero", {"Spark"}, 0, Policy::GROW}});
    EXPECT_EQ(log.Count(LogLevel::Error, "[ERROR] Missing PoolObject component! plain"), 1);
    EXPECT_EQ(TheObjectPool::FindPool("sparks")->Count(), 1);  // the first entry of a tag wins
    EXPECT_FALSE(TheObjectPool::Has("empty"));
    EXPECT_EQ(TheObjectPool::Get("zero", false), nullptr);  // an empty pool gives nothing, even growing

    EXPECT_EQ(TheObjectPool::Get("nope", false), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "TheObjectPool [ERROR] Unable to Find Pool with TAG: nope"), 1);

    TheObjectPool::PutBack(nullptr);
    EXPECT_EQ(log.Count("[ERROR] Trying to return NULL Object to the pool!"), 1);
    GameObject* stray = rt.Instantiate("Spark");
    // The stray claims slot 9 of a pool that has one slot, so its return must be refused with a
    // log entry.
    stray->GetComponent<PoolObject>()->Init("sparks", 9);
    TheObjectPool::PutBack(stray->GetComponent<PoolObject>());
    EXPECT_EQ(log.Count("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: 9 Capacity: 1"), 1);
}

// A tagged copy is sent to the pool even when no manager exists. It is then neither pooled nor
// destroyed: the error is logged and the copy stays active. The last check shows that asking did
// not create a manager.
TEST_F(PoolTest, WithoutAManagerNothingIsPooledOrCreated) {
    rt.RegisterScene("Empty", [](Engine::Scene&) {});
    rt.LoadSceneNow("Empty");
    GameObject* copy = rt.Instantiate("Spark");
    copy->GetComponent<PoolObject>()->Init("sparks", 0);
    LogCapture log;
    EXPECT_EQ(TheObjectPool::Get("sparks", false), nullptr);
    ExtensionMethods::CustomDestroy(copy);
    EXPECT_EQ(log.Count("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists."), 1);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(TheObjectPool::Exist());
}

TEST_F(PoolTest, CustomDestroyPoolsOnlyTaggedCopies) {
    Load({{"sparks", {"Spark"}, 1, Policy::LIMIT}});
    GameObject* pooled = TheObjectPool::Get("sparks", false);
    GameObject* untagged = rt.Instantiate("Spark");
    GameObject* plain = GameObject::Create("plain");
    // The references are taken beforehand because the raw pointers of destroyed objects may no
    // longer be used. Only the pooled copy is expected to survive the step below, inactive; a
    // PoolObject without a tag does not save its owner.
    Engine::Ref<GameObject> untaggedRef(untagged), plainRef(plain), pooledRef(pooled);
    ExtensionMethods::CustomDestroy(pooled);
    ExtensionMethods::CustomDestroy(untagged);
    ExtensionMethods::CustomDestroy(plain);
    ExtensionMethods::CustomDestroy(nullptr);
    rt.Step(0.02f);
    EXPECT_TRUE(pooledRef.IsValid());
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_FALSE(untaggedRef.IsValid());
    EXPECT_FALSE(plainRef.IsValid());

    LogCapture log;
    PoolExtensionMethods::PoolDestroy(nullptr);
    PoolExtensionMethods::PoolSetActive(nullptr, true);
    EXPECT_EQ(log.Count("[ERROR] Custom Destroy on Destroed Game Object null"), 1);
    EXPECT_EQ(log.Count("[ERROR] Custom Destroy on Destroed Game Object"), 1);
}

// With a lifetime of 2, the copy is active after 1.9 seconds and back in the pool after 2.1. The
// second round keeps the same lifetime and stops time: five steps' worth of seconds at scale 0
// must not age the copy, so it needs a further 2 seconds at scale 1.
TEST_F(PoolTest, LifetimeReturnsACopyAfterScaledSeconds) {
    Load({{"sparks", {"Spark"}, 1, Policy::LIMIT}});
    GameObject* copy = TheObjectPool::Get("sparks", false);
    copy->GetComponent<PoolObject>()->lifetime = 2.f;
    Run(1.9f);
    EXPECT_TRUE(copy->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(copy->activeSelf());

    EXPECT_EQ(TheObjectPool::Get("sparks", false), copy);
    Engine::Time::SetTimeScale(0);
    Run(5.f);
    EXPECT_TRUE(copy->activeSelf());
    Engine::Time::SetTimeScale(1);
    Run(2.1f);
    EXPECT_FALSE(copy->activeSelf());
    copy->GetComponent<PoolObject>()->activationTime = 1.5f;
    EXPECT_EQ(copy->GetComponent<PoolObject>()->ToString(), "sparks 0 Time: 1.5");
}

// The time has to appear as 3000000 and 1E-05. Default C++ stream output would give 3e+06 and
// 1e-05 instead.
TEST(PoolObjectTest, ToStringWritesTheTimeAsThePlatformWritesAFloat) {
    PoolObject pooled;
    pooled.Init("fx", 3);
    pooled.activationTime = 3000000.f;
    EXPECT_EQ(pooled.ToString(), "fx 3 Time: 3000000");
    pooled.activationTime = 0.00001f;
    EXPECT_EQ(pooled.ToString(), "fx 3 Time: 1E-05");
}

TEST_F(PoolTest, LifetimeComponentUsesThePoolAwareDestroy) {
    // A manager without pools is enough, since the object has no PoolObject and so must really be
    // destroyed.
    Load({});
    GameObject* go = GameObject::Create("fx");
    go->AddComponent<Lifetime>()->lifetime = 0.5f;
    Engine::Ref<GameObject> ref(go);
    Run(0.6f);
    EXPECT_FALSE(ref.IsValid());
}

// The positions 5.1 and 4.9 lie on either side of the screen's edge. The free count after the
// refused call shows that it used no copy; with a single copy under LIMIT the second call would
// otherwise fail.
TEST_F(PoolTest, EffectsOffScreenAreNotShown) {
    Load({{"fx", {"Spark"}, 1, Policy::LIMIT}});
    EXPECT_EQ(TheObjectPool::PlayVFX("fx", {5.1f, 0, 0}, 0), nullptr);
    EXPECT_EQ(TheObjectPool::FindPool("fx")->FreeCount(), 1);
    GameObject* shown = TheObjectPool::PlayVFX("fx", {4.9f, 0, 0}, 30);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->transform().rotation(), 30);
}

TEST_F(PoolTest, SceneObjectsMaterialsAndLateEntries) {
    rt.RegisterScene("Authored", [](Engine::Scene&) {
        auto* first = GameObject::Create("Gate");
        auto* second = GameObject::Create("Gate");
        second->SetTag("second");
        auto* pool = GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>();
        // Two objects share a name and a null sits between them. The null must be skipped and the
        // first Gate kept, which its unchanged tag proves.
        pool->m_sceneObjects = {first, nullptr, second};
        pool->m_materials = {"Glow", "Gray"};
    });
    rt.LoadSceneNow("Authored");
    EXPECT_EQ(TheObjectPool::GetSceneObject("Gate")->tag(), "Untagged");
    EXPECT_EQ(TheObjectPool::GetSceneObject("Wall"), nullptr);
    EXPECT_EQ(*TheObjectPool::GetMaterial(1), "Gray");
    EXPECT_EQ(TheObjectPool::GetMaterial(2), nullptr);

    // Add after Init only extends the authored list, so no pool appears. RuntimeAdd checks live
    // pools and therefore still builds one with 2 copies.
    TheObjectPool::I()->Add("Spark", 2, Policy::LIMIT);
    EXPECT_FALSE(TheObjectPool::Has("Spark"));
    TheObjectPool::I()->RuntimeAdd("Spark", 2, Policy::LIMIT);
    EXPECT_EQ(TheObjectPool::FindPool("Spark")->Count(), 2);
}

}  // namespace
