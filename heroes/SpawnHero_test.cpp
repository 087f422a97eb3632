/*
 * Ticks the spawner against the real hero factory, joined by a signal binding, and checks who
 * reaches the field, how many slots they take and what the roster then holds.
 */
#include "heroes/SpawnHero.h"

#include "heroes/HeroCount.h"
#include "heroes/HeroTestScene.h"
#include "heroes/SpawnHeroSignal.h"
#include "platform/di/DiContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SpawnHeroTest : public HeroTestScene {
protected:
    SpawnHeroTest() {
        di.DeclareSignal<SpawnHeroSignal>();
        di.Bind<SpawnPoint>().FromInstance(factory);
        di.BindSignal<SpawnHeroSignal>().ToMethod<SpawnPoint>(
            [](SpawnPoint& p, const SpawnHeroSignal& s) { p.Spawn(s.HeroName); });
    }
    std::vector<std::string> Field() const {
        std::vector<std::string> names;
        for (int i = 0; i < field->transform().childCount(); ++i) names.push_back(Unit(i)->UnitName);
        return names;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) spawner.Tick();
    }
    Engine::DiContainer di;
    // Declared after the container because its constructor takes the signal bus from it.
    SpawnHero spawner{di};
};

TEST_F(SpawnHeroTest, NoLimitSpawnsNothingAndOneSlotSpawnsOne) {
    Add("a");
    // Ticks without a free slot leave the roster cursor alone, so "a" is still first once the
    // limit is raised.
    Ticks(3);
    EXPECT_TRUE(Field().empty());
    counter->MaxSpawns = 1;
    Ticks(3);
    EXPECT_EQ(Field(), (std::vector<std::string>{"a"}));
}

TEST_F(SpawnHeroTest, RosterInOrderSkippingConsumedThenOneRecruitPerTick) {
    Add("a");
    Add("x").consumed = true;
    Add("w", "Warrior");
    counter->MaxSpawns = 7;
    spawner.Tick();
    spawner.Tick();
    EXPECT_EQ(Field(), (std::vector<std::string>{"a", "w"}));
    EXPECT_EQ(counter->slotCount(), 4);
    spawner.Tick();
    EXPECT_EQ(saver.heroes.size(), 4u);
    EXPECT_EQ(Field().size(), 3u);
    // The field holds 1 + 3 + 1 = 5 slots here, so two of the five ticks add a recruit and the
    // rest find it full.
    Ticks(5);
    EXPECT_EQ(counter->slotCount(), 7);
    EXPECT_EQ(saver.heroes.size(), 6u);  // three recruits, one per tick
}

TEST_F(SpawnHeroTest, ClassedHeroEntersWithOneFreeSlot) {
    Add("a");
    Add("b");
    Add("w", "Warrior");
    Add("c");
    counter->MaxSpawns = 3;
    // After "a" and "b" 2 of 3 slots are used, which lets the warrior in with its 3 and gives 5;
    // "c" then waits.
    Ticks(5);
    EXPECT_EQ(Field(), (std::vector<std::string>{"a", "b", "w"}));
    EXPECT_EQ(counter->slotCount(), 5);
}

TEST_F(SpawnHeroTest, HeroCountReportsChangesOnly) {
    HeroCount count;
    std::vector<int> seen;
    count.OnChanged += [&](int v) { seen.push_back(v); };
    count.Tick();
    Add("a");
    factory->Spawn(std::string("a"));
    count.Tick();
    // The first tick reports 0, the second 1, and this one finds the same count and stays silent.
    count.Tick();
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(count.Value(), 1);
}

}  // namespace
