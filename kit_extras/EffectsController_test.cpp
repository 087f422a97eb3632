/*
 * Drives an effects controller over one attribute set whose attribute 1 starts at 15 with a
 * maximum of 20. The fixture enables the effect config and passes it to BeginPlay. The tests then
 * queue effects by id and call Tick by hand, with zero to apply what is waiting without letting
 * time pass. The expected values show whether a change was applied once, extended or undone. Two
 * tests step the runtime instead, to cover scaled frame time and spawning, and the last one
 * reaches two controllers through a skill.
 */
#include "kit_extras/EffectsController.h"

#include "kit_extras/ASkill.h"
#include "kit_extras/AttributeSet.h"
#include "kit_extras/Configs.h"
#include "kit_extras/EffectAttrbuteMF.h"
#include "kit_extras/EffectSpawnObject.h"
#include "kit_extras/ExtrasTestScene.h"

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using EType = EffectData::EType;

namespace {

// Exposes the instigator it inherits, so that the spawn test can see who was passed on.
class Marker : public EffectObjectBase {
public:
    Engine::GameObject* Instigator() const { return m_instigator.Get(); }
};

class EffectsControllerTest : public ExtrasTestScene {
protected:
    EffectsControllerTest() {
        // The second "haste" lasts 1 s and has no modifiers, so a lookup that returned it would be
        // easy to tell from the first. "heal" and "spawn" have duration 0 and are instant. "grow"
        // also carries an entry that is no modifier, and its test still expects the other entry to
        // work.
        config.allEffects = {
            {"haste", EType::ATTRIBUTE_MODIFIER, 5, {"1|ADD|10|CLAMP"}},
            {"heal", EType::ATTRIBUTE_MODIFIER, 0, {"1|ADD|3"}},
            {"grow", EType::ATTRIBUTE_MAX_VALUE_MODIFIER, 2, {"1|ADD|5|CLAMP", "bad"}},
            {"weak", EType::ATTRIBUTE_MODIFIER, 2, {"1|MULTIPLY|0.5|ROUND"}},
            {"none", EType::PLACEHODLER_2, 2, {"1|ADD|1"}},
            {"spawn", EType::SPAWN_OBJECT, 0, {"Marker", "Missing"}},
            {"haste", EType::ATTRIBUTE_MODIFIER, 1, {}},
        };
        // The capture has to exist before OnEnable, which logs the duplicate. It ends with the
        // constructor, so the result is kept in a flag.
        LogCapture log;
        config.OnEnable();
        duplicate = log.Has(LogLevel::Error, "Duplicated effect id in config! haste");
        unit = Engine::GameObject::Create("unit")->AddComponent<AttributeSet>();
        const std::vector<Attribute> attrs{{1, 0, 20, 15}};
        unit->AddAttributes(&attrs);
        controller = Engine::GameObject::Create("effects")->AddComponent<EffectsController>();
        controller->BeginPlay(&config, {unit});
    }
    float Value() const { return unit->GetAttributeValue(1); }

    EffectsConfig config;
    bool duplicate = false;
    AttributeSet* unit = nullptr;
    EffectsController* controller = nullptr;
};

TEST_F(EffectsControllerTest, RepeatedIdsKeepTheFirstRecord) {
    EXPECT_TRUE(duplicate);
    EXPECT_EQ(config.Get("haste")->duration, 5);
}

TEST_F(EffectsControllerTest, TimedEffectUndoesExactlyTheClampedChange) {
    int added = 0, removed = 0;
    controller->e_onEffectAdd += [&](AEffect&) { ++added; };
    controller->e_onEffectRemove += [&](AEffect&) { ++removed; };
    controller->ActivateEffect(nullptr, "haste");
    EXPECT_EQ(Value(), 15);  // applies at the next tick
    // The tick that starts haste also counts its own time, so 5 - 3 = 2 s remain. The value would
    // reach 15 + 10 = 25 but is clamped to 20, so the change to undo later is 5, not 10.
    controller->Tick(3);
    EXPECT_EQ(Value(), 20);
    controller->ActivateEffect(nullptr, "haste");  // 2 s left + 5
    controller->Tick(0);
    ASSERT_EQ(controller->RunningCount(), 1u);
    EXPECT_FLOAT_EQ(controller->GetEffect("haste")->RemainedDuration, 7);
    EXPECT_EQ(Value(), 20);  // modifiers applied once
    // An extension raises the add event too, though only one effect is running.
    EXPECT_EQ(added, 2);
    // 7 - 6.5 leaves 0.5 s, so the effect stays. The next 0.5 s brings it to exactly zero, which
    // is enough to end it.
    controller->Tick(6.5f);
    EXPECT_EQ(removed, 0);
    controller->Tick(0.5f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Value(), 15);  // back where it started, not 10
    EXPECT_EQ(unit->GetAttribute(1).maxValue, 20);
}

TEST_F(EffectsControllerTest, RoundedAndMaximumEffectsRevertToTheirStart) {
    controller->ActivateEffect(nullptr, "weak");
    controller->ActivateEffect(nullptr, "grow");
    controller->Tick(0);
    EXPECT_EQ(unit->GetAttribute(1), (Attribute{1, 0, 25, 25}));  // 15 * 0.5 = 8 (even), then refilled to 25
    // Both effects last 2 s and 0.5 is exact in a float, so four steps reach zero without a
    // rounding remainder.
    for (int i = 0; i < 4; ++i) controller->Tick(0.5f);           // removed in the fourth tick
    EXPECT_EQ(controller->RunningCount(), 0u);
    EXPECT_EQ(unit->GetAttribute(1), (Attribute{1, 0, 20, 15}));
}

TEST_F(EffectsControllerTest, InstantEffectsApplyEveryTimeAndStay) {
    bool removed = false;
    controller->e_onEffectRemove += [&](AEffect&) { removed = true; };
    controller->ActivateEffect(nullptr, "heal");
    controller->ActivateEffect(nullptr, "heal");
    controller->Tick(1);
    controller->Tick(1);
    // Both activations apply in the first tick: 15 + 3 + 3 = 21. This passes the maximum of 20
    // because "heal" has no CLAMP. The second tick adds nothing.
    EXPECT_EQ(Value(), 21);
    EXPECT_EQ(controller->RunningCount(), 0u);
    EXPECT_FALSE(removed);
}

TEST_F(EffectsControllerTest, TwoTimedActivationsBeforeATickDoubleTheDuration) {
    controller->ActivateEffect(nullptr, "weak");
    controller->ActivateEffect(nullptr, "weak");
    controller->Tick(0);
    // The durations add up to 2 + 2 = 4 s, but the modifier runs once: 15 * 0.5 = 7.5 rounds to 8,
    // where a second halving would give 4.
    EXPECT_FLOAT_EQ(controller->GetEffect("weak")->RemainedDuration, 4);
    EXPECT_EQ(Value(), 8);
}

TEST_F(EffectsControllerTest, RemovalAndUnknownEffects) {
    LogCapture log;
    controller->RemoveEffectById("ghost");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to remove effect with id: ghost -> There is no such effect!"));
    // "none" has a record but a type without an effect, while "unknown" has no record. Neither may
    // start anything or stop the tick.
    controller->ActivateEffect(nullptr, "none");
    controller->ActivateEffect(nullptr, "unknown");
    controller->Tick(0);
    EXPECT_EQ(controller->RunningCount(), 0u);
    EXPECT_EQ(Value(), 15);
    controller->ActivateEffect(nullptr, "haste");
    controller->Tick(0);
    // Early removal reverts as running out does: haste took 15 to 20, and the value returns to 15.
    controller->RemoveEffectById("haste");
    controller->Tick(0);
    EXPECT_EQ(Value(), 15);
    // EndPlay keeps what running effects changed.
    controller->ActivateEffect(nullptr, "haste");
    controller->Tick(0);
    controller->EndPlay();
    EXPECT_EQ(Value(), 20);
    EXPECT_FALSE(controller->gameObject().activeSelf());
}

TEST_F(EffectsControllerTest, ControllerTicksWithScaledFrameTime) {
    controller->ActivateEffect(nullptr, "weak");
    Frames(1, 0.1f);
    EXPECT_EQ(Value(), 8);
    // At scale zero, 30 frames make 3 s of frame time, longer than the 2 s of "weak", yet it must
    // not run out. The 25 frames after that add 2.5 s of scaled time and end it.
    Engine::Time::SetTimeScale(0);
    Frames(30, 0.1f);
    EXPECT_EQ(Value(), 8);
    Engine::Time::SetTimeScale(1);
    Frames(25, 0.1f);
    EXPECT_EQ(Value(), 15);
}

TEST_F(EffectsControllerTest, SpawnEffectStartsEverySpawnedObject) {
    // Only "Marker" gets a template. "Missing" has none, and the effect must still spawn the one
    // marker, at the instigator's position.
    rt.RegisterTemplate("Marker", [](Engine::GameObject& root) { root.AddComponent<Marker>(); });
    auto* hero = Engine::GameObject::Create("hero");
    hero->transform().SetPosition({3, 4, 0});
    controller->ActivateEffect(hero, "spawn");
    Frames(2);
    auto markers = rt.FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->Instigator(), hero);
    EXPECT_EQ(markers[0]->transform().position(), (Engine::Vector3{3, 4, 0}));
}

TEST_F(EffectsControllerTest, SkillsNeedConfigsAndCoolDown) {
    SkillsConfig skills;
    skills.data = {{"strike", 1, 4, std::vector<std::string>{"heal"}, std::vector<std::string>{"weak"}},
                   {"strike", 2, 9, std::nullopt, std::nullopt}};
    LogCapture log;
    skills.OnEnable();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Duplicates consumable info in config! strike"));
    // A skill needs a Configs component in the scene even though the skills config is passed in.
    // The same call succeeds once the component exists.
    EXPECT_EQ(SkillStatics::GetSkillImplementation("strike", &skills), nullptr);
    Engine::GameObject::Create("Configs")->AddComponent<Configs>();
    auto skill = SkillStatics::GetSkillImplementation("strike", &skills);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->CooldownRemainedPercent(), 0);

    auto* enemy = Engine::GameObject::Create("enemy")->AddComponent<AttributeSet>();
    const std::vector<Attribute> attrs{{1, 0, 20, 10}};
    enemy->AddAttributes(&attrs);
    auto* enemyController = Engine::GameObject::Create("enemyFx")->AddComponent<EffectsController>();
    enemyController->BeginPlay(&config, {enemy});
    skill->Use(nullptr, controller, enemyController);
    EXPECT_EQ(skill->CooldownRemainedPercent(), 1);
    // The first "strike" record has a cooldown of 4, so 2 s leave 2 / 4 = 0.5. The second record's
    // 9 would give another result.
    skill->Update(2);
    EXPECT_EQ(skill->CooldownRemainedPercent(), 0.5f);
    // Both controllers need a tick, since the skill's effects wait in their queues. The ally gets
    // "heal", 15 + 3 = 18, and the enemy "weak", 10 * 0.5 = 5.
    controller->Tick(0);
    enemyController->Tick(0);
    EXPECT_EQ(Value(), 18);
    EXPECT_EQ(enemy->GetAttributeValue(1), 5);

    // An unknown id gives a skill without effects or cooldown rather than null.
    auto unknown = SkillStatics::GetSkillImplementation("nothing", &skills);
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->data.allyEffects);
    EXPECT_EQ(unknown->CooldownRemainedPercent(), 0);
}

}  // namespace
