#pragma once

#include "battle/BattleHooks.h"
#include "battle/BattleUnit.h"
#include "battle/UnitTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A hut as the pairing sees it: live units in spawn order and the fight team.
struct TestHut {
    std::vector<Engine::GameObject*> units;
    std::vector<Engine::GameObject*> team;
    bool boss = false;
    int maxNum = 3;
    int bossKills = 0;
};

// A monster view over a TestHut, and a hero view with a settable multiplier.
class TestUnitView : public BattleUnit {
public:
    TestHut* hut = nullptr;
    bool hero = false;
    int mult = 1;
    int killsInHut = 0;
    int marksCleared = 0;
    bool IsHero() const override { return hero; }
    int Mult() override { return mult; }
    bool HasHut() const override { return hut != nullptr; }
    bool IsBossHut() const override { return hut && hut->boss; }
    int HutMaxNum() const override { return hut ? hut->maxNum : 0; }
    int HutUnitIndex(const Engine::GameObject& unit) const override {
        if (!hut) return -1;
        auto it = std::find(hut->units.begin(), hut->units.end(), &unit);
        return it == hut->units.end() ? -1 : static_cast<int>(it - hut->units.begin());
    }
    int HutUnitCount() const override { return hut ? static_cast<int>(hut->units.size()) : 0; }
    bool HutFightTeam(std::vector<Engine::GameObject*>& team) const override {
        if (!hut || hut->units.empty()) return false;
        team = hut->team;
        return true;
    }
    void OnKilledInHut() override {
        ++killsInHut;
        std::erase(hut->units, &gameObject());
    }
    int CountBossKill() override { return hut ? ++hut->bossKills : 0; }
    void SetMark(bool on) override { marksCleared += on ? 0 : 1; }
};

// A scene with the unit templates' builders at hand; time runs in 0.02 s frames.
// The scenes "S" and "T" fill their hook tables with FillHooks, as a level's
// builder does.
class BattleTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        BattleUnit::IsDoubleSpeed = false;
        rt.RegisterScene("S", [this](Engine::Scene&) { FillHooks(); });
        rt.RegisterScene("T", [this](Engine::Scene&) { FillHooks(); });
        rt.LoadSceneNow("S");
    }
    void TearDown() override { BattleUnit::IsDoubleSpeed = false; }
    virtual void FillHooks() {}
    Engine::GameObject* Unit(const UnitSpec& spec, Engine::Vector2 at, const char* name = "unit") {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0});
        UnitTemplates::BuildUnit(*go, spec);
        go->AddComponent<TestUnitView>();
        return go;
    }
    static TestUnitView* View(Engine::GameObject* go) { return go->GetComponent<TestUnitView>(); }
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    Engine::Runtime rt;
};
