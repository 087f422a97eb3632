/*
 * Checks that loading leaves one configuration singleton, and that a simple config finds its
 * entries by id.
 */
#include "kit_extras/Configs.h"

#include "kit_extras/ExtrasTestScene.h"
#include "kit_extras/KitExtrasTemplates.h"

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

class ConfigsTest : public ExtrasTestScene {};

TEST_F(ConfigsTest, LoadMakesOneSingletonAndSimpleConfigsIndexTheirEntries) {
    KitExtrasTemplates::Register(rt);
    struct Loader : Engine::Component {};
    auto* loader = Engine::GameObject::Create("loader")->AddComponent<Loader>();
    LogCapture log;
    loader->StartCoroutine(Configs::Load("Configs"));
    // Neither load finds an instance yet, so both instantiate after their wait, which leads to the
    // error expected below.
    loader->StartCoroutine(Configs::Load("Configs"));
    Frames(2);
    EXPECT_TRUE(AManager<Configs>::Exist());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Two singletons at a time!"));
    Frames(1);
    EXPECT_EQ(rt.FindObjectsOfType<Configs>(true).size(), 1u);
    auto token = std::make_shared<CancellationToken>();
    // Starts non-empty, so that an empty text afterwards proves the load cleared it.
    std::string error = "x";
    loader->StartCoroutine(Configs::Load(token, "Configs", &error));
    EXPECT_EQ(error, "");  // exists: done at once

    struct Entry : IConfigSimpleEntry {
        std::string id;
        int inits = 0;
        Entry(std::string i = {}) : id(std::move(i)) {}
        std::string GetId() const override { return id; }
        void InitMethod() override { ++inits; }
    };
    AConfigSimple<Entry> simple;
    // Enabled without a list, the config builds no table, and the lookup gives null instead of
    // failing.
    simple.OnEnable();
    EXPECT_EQ(simple.Get("a"), nullptr);
    simple.data = std::vector<Entry>{Entry("a"), Entry("b")};
    simple.OnEnable();
    // InitMethod runs before the entry is copied into the table, so the stored copy already counts
    // one init.
    EXPECT_EQ(simple.Get("b")->inits, 1);
    EXPECT_EQ(simple.GetCopy("a")->id, "a");
    EXPECT_FALSE(simple.GetCopy("c"));
}

}  // namespace
