// The battle's view pieces: effect placement and life, camera fitting and the
// reward flight.
#include "battle/AnimationHandler.h"
#include "battle/CameraControl.h"
#include "battle/FlyObjectPet.h"
#include "battle/SimpleVFX.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "shell/Dispatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;

// Gives each test a runtime, a stub animator controller, an effect template that uses it and a
// handler that spawns copies of that template, so placement and life can be checked without real
// art.
class BattleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->name = "TestVFX";
        // Each state lasts 0.5 s; the life times expected in EffectLifeTimes are worked out from
        // this length.
        for (const char* state : {"None", "AttackDefault", "AttackWarrior", "SpecAttackWarrior", "BoosterMedicalKit"})
            controller->states.push_back({state, 0.5f, false, "", {}});
        Engine::AnimatorController::Register(controller);
        rt.RegisterTemplate("vfx/test", [](GameObject& root) {
            root.AddComponent<Engine::Animator>("TestVFX");
            root.AddComponent<Engine::SpriteRenderer>();
            root.AddComponent<SimpleVFX>();
        });
        handler = GameObject::Create("Handler")->AddComponent<AnimationHandler>();
        handler->_prefabVFX = "vfx/test";
        // The offsets all differ, so a position tells which one was used.
        handler->_upRight = {1, 2};
        handler->_downRight = {3, -4};
        handler->_right1 = {0.5f, 0.25f};
    }
    // The effect copies now under the handler.
    std::vector<GameObject*> Copies() {
        std::vector<GameObject*> out;
        // Skips destroyed children, so the last entry is the newest living copy; the tests rely on
        // that when they take back().
        for (const auto& child : handler->transform().Children())
            if (child->IsAlive()) out.push_back(child.get());
        return out;
    }
    void Run(float seconds) {
        // Time advances in whole steps of 0.05 s, so a span between two steps is rounded up: 0.12
        // takes three steps.
        for (float t = 0; t < seconds; t += 0.05f) rt.Step(0.05f);
    }
    Engine::Runtime rt;
    AnimationHandler* handler = nullptr;
};

TEST_F(BattleViewTest, PlainHitsNeverRepeatACellAndClassHitsMirrorWithoutTheirHeight) {
    // A fixed seed makes the sequence of drawn cells the same on each run.
    Engine::Random::InitState(3);
    // A point far from any cell, so the first comparison cannot fail by chance.
    Vector2 last{1e9f, 1e9f};
    for (int i = 0; i < 40; ++i) {
        const int before = handler->_defaultAttackCell;
        // Goes through the dispatcher, which also covers the handler's subscription and the
        // unpacking of the payload; the class hits below call Play directly.
        Dispatcher::Send(HEvent::ON_PLAY_SIMPLE_VFX, std::any(AnimationSpecData(HAnimationType::ATTACK_DEFAULT, {})));
        EXPECT_NE(handler->_defaultAttackCell, before);
        GameObject* copy = Copies().back();
        const Engine::Vector3 at = copy->transform().position();
        EXPECT_FALSE(at.x == last.x && at.y == last.y);
        last = {at.x, at.y};
        // Cells 2 and 4 sit right and are mirrored, 1 and 3 left and are not.
        EXPECT_EQ(copy->transform().localScale().x<0, at.x> 0);
        // Clears the copy before the next round, so that back() is again the one just made.
        Engine::Object::Destroy(copy);
        rt.Step(0.01f);
    }

    // A class hit is placed at the request's position plus _right1: 10 + 0.5 and 10 + 0.25. With
    // Flip set, the x offset is subtracted and the height is left out, giving 9.5 and 10.
    AnimationSpecData plain(HAnimationType::ATTACK_WARRIOR, {10, 10});
    handler->Play(plain);
    GameObject* right = Copies().back();
    EXPECT_FLOAT_EQ(right->transform().position().x, 10.5f);
    EXPECT_FLOAT_EQ(right->transform().position().y, 10.25f);
    EXPECT_GT(right->transform().localScale().x, 0);
    // The handler's _flip ends up as the opposite of the request's Flip, here and after the
    // flipped hit.
    EXPECT_TRUE(handler->_flip);
    AnimationSpecData flipped = plain;
    flipped.Flip = true;
    handler->Play(flipped);
    GameObject* left = Copies().back();
    EXPECT_FLOAT_EQ(left->transform().position().x, 9.5f);
    EXPECT_FLOAT_EQ(left->transform().position().y, 10);
    EXPECT_LT(left->transform().localScale().x, 0);
    EXPECT_FALSE(handler->_flip);

    // A payload that is not a request plays nothing.
    const size_t count = Copies().size();
    // The payload holds a bare HAnimationType and not an AnimationSpecData, so the handler must
    // ignore it.
    Dispatcher::Send(HEvent::ON_PLAY_SIMPLE_VFX, std::any(HAnimationType::ATTACK_DEFAULT));
    EXPECT_EQ(Copies().size(), count);
}

TEST_F(BattleViewTest, EffectLifeTimes) {
    struct Case {
        const char* name;
        std::function<void()> play;
        float alive, gone;  // seconds after the play
    };
    // The two times bracket the expected end. With animations of 0.5 s, a class hit ends at 0.5 -
    // 0.25 = 0.25 and a special attack at 0.5 + 2 = 2.5. A potion with time 0 also ends at 2.5,
    // while a time of 40 is used as the life itself.
    const Case cases[] = {
        {"class hit: length - 0.25",
         [&] {
             handler->Play({HAnimationType::ATTACK_WARRIOR, {}});
         },
         0.2f, 0.3f},
        // No preview in the scene: at once, 2 s beyond the animation.
        {"special attack",
         [&] {
             handler->Play({HAnimationType::SPEC_ATTACK_WARRIOR, {}});
         },
         2.4f, 2.6f},
        {"potion, time 0",
         [&] { rt.Instantiate("vfx/test")->GetComponent<SimpleVFX>()->Play(HAnimationType::BOOSTER_MEDICAL_KIT, 0); },
         2.4f, 2.6f},
        {"potion, time 40",
         [&] { rt.Instantiate("vfx/test")->GetComponent<SimpleVFX>()->Play(HAnimationType::BOOSTER_MEDICAL_KIT, 40); },
         39.9f, 40.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembers the effects that already exist, so the one started by play can be told apart
        // whether the handler or the runtime made it.
        std::vector<Ref<SimpleVFX>> before;
        for (auto* v : rt.FindObjectsOfType<SimpleVFX>(true)) before.emplace_back(v);
        c.play();
        // A Ref turns false once its object is destroyed, which is what the checks below read; a
        // raw pointer would dangle.
        Ref<SimpleVFX> played;
        for (auto* v : rt.FindObjectsOfType<SimpleVFX>(true))
            if (std::find(before.begin(), before.end(), v) == before.end()) played = v;
        ASSERT_TRUE(played);
        Run(c.alive);
        EXPECT_TRUE(played);
        Run(c.gone - c.alive);
        EXPECT_FALSE(played);
    }
}

TEST(CameraControlTest, FitsToTheFocusRefitsOnResizeAndStopsAtTheEdges) {
    Engine::Runtime rt;
    Engine::Screen::SetSize(500, 1000);  // aspect 0.5
    GameObject* field = GameObject::Create("Field");
    auto* focus = field->AddComponent<Engine::SpriteRenderer>();
    focus->size = {10, 30};
    GameObject* camObject = GameObject::Create("Camera");
    camObject->AddComponent<Engine::Camera>();
    auto* control = camObject->AddComponent<CameraControl>();
    control->focusObjectRenderer = focus;
    control->offsetX = 1;
    rt.Step(0.02f);
    Engine::Camera* cam = camObject->GetComponent<Engine::Camera>();
    EXPECT_FLOAT_EQ(control->minX, -5);
    EXPECT_FLOAT_EQ(control->maxY, 15);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);  // (10 - 2) / (2 * 0.5)

    // The aspect doubles to 1, so the same 8 units of width need half the size: 8 / (2 * 1) = 4.
    Engine::Screen::SetSize(1000, 1000);
    rt.Step(0.02f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);

    // The view is as wide as the picture less its margins: no room sideways,
    // and the dropped request is cleared.
    control->MoveX(0.25f);
    rt.Step(0.02f);
    EXPECT_FLOAT_EQ(camObject->transform().position().x, 0);
    EXPECT_EQ(control->moveX, 0);
    // Upwards (half height 4, top margin at 15): the edge test comes before
    // the step, so the last step passes the margin; then back down.
    const float expected[] = {10, 20, 20};
    for (float y : expected) {
        control->MoveY(5);
        rt.Step(0.02f);
        EXPECT_FLOAT_EQ(camObject->transform().position().y, y);
    }
    control->MoveY(-5);
    rt.Step(0.02f);
    EXPECT_FLOAT_EQ(camObject->transform().position().y, 10);

    // Mode and margin are set before the resize, so the refit uses both. The new width plays no
    // part in the result.
    control->controlType = CameraControl::ControlType::ConstantHeight;
    control->offsetY = 3;
    Engine::Screen::SetSize(600, 1000);
    rt.Step(0.02f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12);  // (30 - 6) / 2
}

TEST(FlyObjectPetTest, FliesAlongTheMovingCurveFromWhereItWasAndRemovesItself) {
    Engine::Runtime rt;
    GameObject* curve = GameObject::Create("Curve");
    curve->transform().SetPosition({0, 10, 0});
    GameObject* icon = GameObject::Create("Icon");
    icon->transform().SetPosition({-4, 0, 0});
    auto* fly = icon->AddComponent<FlyObjectPet>();
    fly->EndPosition = {4, 0, 0};
    fly->CurvePosition = curve;
    fly->Fly();
    EXPECT_FLOAT_EQ(fly->StartPosition.x, -4);
    // Halfway along a quadratic curve the ends weigh a quarter each and the control point a half:
    // x is -1 + 0 + 1 = 0 and y is 10 / 2 = 5.
    Engine::Vector3 mid = fly->Bezier(0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0);
    EXPECT_FLOAT_EQ(mid.y, 5);
    // Moving the control object after Fly changes the path, so its position is read on each call
    // and not stored.
    curve->transform().SetPosition({0, 20, 0});
    mid = fly->Bezier(0.5f);
    EXPECT_FLOAT_EQ(mid.y, 10);

    Ref<GameObject> handle(icon);
    // Five steps turn the icon by 50, or 10 a step, with the flight still under way; six more
    // bring the total to 1.1 s, by which time it has removed itself.
    for (int i = 0; i < 5; ++i) rt.Step(0.1f);
    EXPECT_FLOAT_EQ(icon->transform().localRotation(), 50);
    for (int i = 0; i < 6; ++i) rt.Step(0.1f);
    EXPECT_FALSE(handle);
}

}  // namespace
