/*
 * Drives buttons through look changes, clicks and holds, and checks the sprite, caption, scale,
 * glow and shine that result. Make builds a button under an inactive holder, lets the test add
 * wiring and then switches the holder on; the pointer handlers are called directly, so no input is
 * fed. Run steps the runtime in slices of 0.01 s, with waits chosen around the tween lengths: 0.28
 * s in and 0.17 s out for a press, 0.48 s for a glow fade, 1 s of pause plus 1.15 s of sweep for
 * the shine.
 */
#include "shell/ui/HButton.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/ButtonStyleUpdater.h"
#include "shell/ui/UiBuilder.h"
#include "shell/ui/UpdaterStateButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::Vector3;

struct CaptionCase {
    HFontStyle style;
    bool bottom;
    const char* text;
};

TEST(HButtonCaption, StyledCaptionsAreExact) {
    // GRAY comes twice because the bottom panel changes both its material and its colour. The last
    // row casts 9, which names no style, and expects the gray fallback.
    const CaptionCase cases[] = {
        {HFontStyle::YELLOW, false,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Yellow Shadow\"><#81170F>Go</color></font>"},
        {HFontStyle::WHITE, false,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Black Shadow\"><#FFFFFF>Go</color></font>"},
        {HFontStyle::BLUE, true,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Blue ShadowOutline\"><#0A3355>Go</color></font>"},
        {HFontStyle::GREEN, false,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Green Shadow\"><#194908>Go</color></font>"},
        {HFontStyle::GRAY, false,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Gray Shadow\"><#4B4744>Go</color></font>"},
        {HFontStyle::GRAY, true,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Black ShadowOutline\"><#6F6F6F>Go</color></font>"},
        {static_cast<HFontStyle>(9), true,
         "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Gray ShadowOutline\"><#4B4744>Go</color></font>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HButton::StyledCaption("Go", c.style, c.bottom), c.text);
    }
}

class HButtonTest : public ::testing::Test {
protected:
    HButtonTest() {
        // Input, screen size and pointer direction are static, so they are set anew before each
        // test.
        Engine::Input::Reset();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        // Show lasts 1 s and then goes to Idle, so a bubble has to be looked at within a second of
        // popping.
        Engine::AnimatorController::Register(Engine::AnimatorController::Parse(
            "TestBubble", "kind,state,length,loop,next\nstate,Idle,1,1,\nstate,Show,1,0,Idle\n"));
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Fields are wired before the creation hook, as a template does.
    HButton* Make(PressedAnimationType type = PressedAnimationType::CLICK,
                  const std::function<void(HButton&)>& wire = nullptr) {
        UiBuilder::ButtonLook look{"button_green", "button_disabled", "button_pressed", "Buy", 56};
        auto* holder = Engine::GameObject::Create("holder", &canvas->transform());
        holder->SetActive(false);
        HButton* b = UiBuilder::Button(*holder, "Buy", look, {0.5f, 0.5f}, {0, 0}, {400, 120});
        b->_pressedAnimationType = type;
        auto& glow = *UiBuilder::Picture(b->gameObject(), "Glow", "white", {0.5f, 0.5f}, {0, 0}, {420, 140});
        glow.SetColor(Engine::Color::White().WithAlpha(0));
        b->_glow = &glow;
        // Runs before the holder is switched on, so that Awake finds what it adds: a shine wired
        // later would miss its start position and width.
        if (wire) wire(*b);
        holder->SetActive(true);
        return b;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a float product just under a whole number does
        // not lose one: 0.28 s gives 28 steps.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) rt.Step(0.01f);
    }
    std::string Caption(HButton* b) { return b->_label->text(); }

    Engine::Runtime rt;
    Engine::GameObject* canvas = nullptr;
    Engine::PointerEventData tap;
};

TEST_F(HButtonTest, CreationStylesTheCaptionAndDisabledIsOnlyALook) {
    HButton* b = Make();
    EXPECT_EQ(Caption(b), "Buy");
    EXPECT_EQ(b->_targetImage->sprite(), "button_green");
    b->ChangeState(ButtonState::DISABLED, false);
    // DISABLED leaves the stored state alone, which is why state and look are checked separately.
    EXPECT_EQ(b->State(), ButtonState::NORMAL);
    EXPECT_FALSE(b->_button->interactable());
    EXPECT_EQ(b->_targetImage->sprite(), "button_disabled");
    EXPECT_EQ(Caption(b), HButton::StyledCaption("Buy", HFontStyle::GRAY, false));
    EXPECT_EQ(b->_iconMaterial->GetFloat("_GrayscaleAmount"), 1.f);
    // A marker sprite: finding button_disabled afterwards proves that StateUpdate drew the look
    // again.
    b->_targetImage->SetSprite("x");
    b->StateUpdate();  // still not interactable: DISABLED again
    EXPECT_EQ(b->_targetImage->sprite(), "button_disabled");
    b->ChangeState(ButtonState::NORMAL);
    EXPECT_TRUE(b->_button->interactable());
    EXPECT_EQ(Caption(b), "Buy");
    EXPECT_EQ(b->_iconMaterial->GetFloat("_GrayscaleAmount"), 0.f);
}

TEST_F(HButtonTest, SelectedStartsTheGlowOnceAndOtherStatesStopIt) {
    HButton* b = Make();
    b->ChangeState(ButtonState::SELECTED);
    auto glow = b->GlowTween();
    ASSERT_TRUE(glow);
    b->ChangeState(ButtonState::SELECTED);
    EXPECT_EQ(b->GlowTween(), glow);
    // Half of the 0.48 s linear fade, so alpha is about 0.5. The next 0.48 s end at 0.72 s, half
    // way down again.
    Run(0.24f);
    EXPECT_NEAR(b->_glow->color().a, 0.5f, 0.03f);
    Run(0.48f);  // on its way back
    EXPECT_NEAR(b->_glow->color().a, 0.5f, 0.03f);
    b->ChangeState(ButtonState::NORMAL);
    EXPECT_FALSE(glow->IsActive());
    EXPECT_EQ(b->_glow->color().a, 0.f);
}

TEST_F(HButtonTest, ClickPlaysThePressThenSettles) {
    HButton* b = Make();
    b->OnPointerClick(tap);
    EXPECT_EQ(b->State(), ButtonState::PRESSED);
    EXPECT_EQ(b->_targetImage->sprite(), "button_pressed");
    // The end of the 0.28 s press-in, where the scale is smallest. The return takes 0.17 s, so
    // 0.18 s more finish it and let Settle run.
    Run(0.28f);
    EXPECT_NEAR(b->transform().localScale().x, 0.8f, 1e-3f);
    Run(0.18f);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.f);
    EXPECT_EQ(b->State(), ButtonState::NORMAL);
    // Not interactable: no animation at all.
    b->ChangeState(ButtonState::DISABLED, false);
    b->OnPointerClick(tap);
    EXPECT_EQ(b->State(), ButtonState::NORMAL);
}

TEST_F(HButtonTest, SelectOnlyButtonsIgnoreTapsWhileNormal) {
    HButton* b = Make();
    b->_useOnlyIfSelected = true;
    b->OnPointerClick(tap);
    EXPECT_EQ(b->State(), ButtonState::NORMAL);
    // No sequence at all shows that the tap was refused before the animation, not undone later.
    EXPECT_FALSE(b->PressSequence());
    b->Selected();
    EXPECT_TRUE(b->IsSelected());
    b->OnPointerClick(tap);
    EXPECT_EQ(b->State(), ButtonState::PRESSED);
}

TEST_F(HButtonTest, HoverPressesInAndSpringsBackOnlyWhileUsable) {
    HButton* b = Make(PressedAnimationType::HOVER);
    b->OnPointerClick(tap);  // CLICK handling is off
    EXPECT_EQ(b->State(), ButtonState::NORMAL);
    b->OnPointerDown(tap);
    // 0.3 s outlast the 0.28 s press-in; with HOVER the scale then stays at 0.8 until the up
    // event.
    Run(0.3f);
    EXPECT_NEAR(b->transform().localScale().x, 0.8f, 1e-3f);
    b->OnPointerUp(tap);
    Run(0.2f);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.f);
    EXPECT_EQ(b->State(), ButtonState::NORMAL);
    // Made non-interactable while held: no spring back.
    b->OnPointerDown(tap);
    Run(0.3f);
    // The engine flag is changed behind the HButton's back, so _state stays PRESSED and
    // OnPointerUp stops at its Interactable check.
    b->_button->SetInteractable(false);
    b->OnPointerUp(tap);
    Run(0.3f);
    EXPECT_NEAR(b->transform().localScale().x, 0.8f, 1e-3f);
    EXPECT_EQ(b->State(), ButtonState::PRESSED);
}

TEST_F(HButtonTest, BottomPanelButtonsMoveTheirGroup) {
    HButton* b = Make();
    b->_isBottomPanel = true;
    b->_group = &Engine::RectTransform::Of(*UiBuilder::Node(b->gameObject(), "Group", {0.5f, 0.5f}, {0, 0}, {1, 1}));
    b->SetLabel("Heroes", HFontStyle::GRAY);
    EXPECT_EQ(Caption(b), HButton::StyledCaption("Heroes", HFontStyle::GRAY, true));
    EXPECT_NE(Caption(b).find("Black ShadowOutline\"><#6F6F6F>"), std::string::npos);
    b->OnPointerClick(tap);
    // Shrinking and moving take 0.05 s each, one after the other, so 0.12 s cover both.
    Run(0.12f);
    auto& g = b->_group->transform();
    EXPECT_NEAR(g.localScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(g.localPosition().y, -8.f, 1e-4f);  // the group stays pressed in
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.f);
}

TEST_F(HButtonTest, MessageModeGreysAndPopsTheBubbleAfterATap) {
    HButton* b = Make();
    auto* bubble = UiBuilder::Node(b->gameObject(), "Bubble", {0.5f, 1}, {0, 100}, {300, 100});
    auto* msg = bubble->AddComponent<HButtonMessage>();
    msg->_animator = bubble->AddComponent<Engine::Animator>("TestBubble");
    msg->_message = UiBuilder::Label(*bubble, "Text", "", 30, {0.5f, 0.5f}, {0, 0}, {300, 100});
    bubble->SetActive(false);
    b->_message = msg;
    b->SetShowMessage("Build the forge first");
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(msg->_message->text(), "Build the forge first");
    EXPECT_EQ(b->_normal, "button_disabled");
    // True leaves the grey button interactable, without which the click would be refused and no
    // bubble would pop.
    b->ChangeState(ButtonState::DISABLED, true);  // still tappable
    b->OnPointerClick(tap);
    EXPECT_EQ(Caption(b), HButton::StyledCaption("Buy", HFontStyle::GRAY, false));  // grey while pressed too
    // The press takes 0.45 s and Settle then plays Show, which is about 0.05 s in at this point.
    Run(0.5f);
    EXPECT_TRUE(msg->Animator()->IsInState("Show"));
    b->TurnOffMessage();
    // TurnOffMessage only changes fields; this call draws the green sprite and the plain caption.
    b->ChangeState(ButtonState::NORMAL);
    EXPECT_EQ(b->_targetImage->sprite(), "button_green");
    EXPECT_EQ(Caption(b), "Buy");
}

TEST_F(HButtonTest, ShineLoopsFromItsStartWhileNormal) {
    Engine::GameObject* blik = nullptr;
    Engine::Image* shine = nullptr;
    HButton* b = Make(PressedAnimationType::CLICK, [&](HButton& hb) {
        blik = UiBuilder::Node(hb.gameObject(), "Blik", {0, 0.5f}, {0, 0}, {400, 120});
        shine = UiBuilder::Picture(*blik, "Reflect", "white", {0, 0.5f}, {-60, 5}, {40, 160});
        hb._reflected = shine;
        hb._reflectedStyle = true;
    });
    ASSERT_TRUE(b->ShineSequence());
    auto seq = b->ShineSequence();
    b->ChangeState(ButtonState::NORMAL);
    EXPECT_EQ(b->ShineSequence(), seq);  // made once
    // 1 s of pause and 0.5 s of sweep. With 0.7 s more the total is 2.2 s, which is 0.05 s into
    // the second round's pause, as a round takes 2.15 s.
    Run(1.5f);
    EXPECT_GT(shine->transform().localPosition().x, -60.f);
    Run(0.7f);
    EXPECT_FLOAT_EQ(shine->transform().localPosition().x, -60.f);  // next pause, back at the start
    EXPECT_FLOAT_EQ(shine->transform().localPosition().y, 5.f);
    b->ChangeState(ButtonState::PRESSED);
    EXPECT_FALSE(blik->activeSelf());
}

TEST_F(HButtonTest, ATemplateMayAttachTheButtonBeforeItsImages) {
    rt.RegisterTemplate("ShineButton", [](Engine::GameObject& root) {
        // The fields are still empty when the component is added and are filled in below; the
        // shine found later shows that Awake saw them filled.
        auto* hb = root.AddComponent<HButton>();
        hb->_button = root.AddComponent<Engine::Button>();
        auto* face = Engine::GameObject::Create("Face", &root.transform());
        hb->_targetImage = face->AddComponent<Engine::Image>();
        hb->_reflected = Engine::GameObject::Create("Shine", &face->transform())->AddComponent<Engine::Image>();
        hb->_reflectedStyle = true;
    });
    Engine::GameObject* go = rt.Instantiate("ShineButton", &canvas->transform());
    ASSERT_NE(go, nullptr);
    HButton* b = go->GetComponent<HButton>();
    ASSERT_TRUE(b->ShineSequence());
    // 2.1 s is 1.1 s into the 1.15 s sweep. The expected 210 is a face width of 100 plus 110.
    Run(2.1f);  // near the end of the first sweep, towards the face's width + 110
    EXPECT_NEAR(b->_reflected->transform().localPosition().x, 210.f, 1.f);
}

TEST_F(HButtonTest, UpdateLabelPutsTheTextBackAfterAMoment) {
    HButton* b = Make();
    const std::string before = Caption(b);
    b->UpdateLabel();
    EXPECT_EQ(Caption(b), "");
    rt.Step(0.01f);
    // Two frames leave room for the 0.001 s wait to end and the coroutine to put the text back.
    rt.Step(0.01f);
    EXPECT_EQ(Caption(b), before);
}

TEST_F(HButtonTest, StyleUpdatersFollowTheInteractableFlag) {
    UpdaterStateButton* u = nullptr;
    ButtonStyleUpdater* s = nullptr;
    HButton* b = Make(PressedAnimationType::CLICK, [&](HButton& hb) {
        u = hb.gameObject().AddComponent<UpdaterStateButton>();
        u->_imageButton = hb._targetImage;
        u->_disabled = "button_gray";
        u->_labelT = hb._label;
        u->_label = "Train";
        s = hb.gameObject().AddComponent<ButtonStyleUpdater>();
        s->_button = hb._button;
        s->_image = hb._targetImage;
        s->_normal = "button_green";
        s->_deselect = "button_gray";
        s->_labelT = hb._label;
    });
    b->_button->SetInteractable(false);
    // Update is called by hand, so one updater is checked without the other writing over the same
    // label and image.
    u->Update();
    EXPECT_EQ(b->_targetImage->sprite(), "button_gray");
    EXPECT_EQ(Caption(b), HButton::StyledCaption("Train", HFontStyle::GRAY, false));
    u->_useCustomInteractable = true;
    u->SetIsCustomInteractable(true);
    u->Update();
    EXPECT_EQ(b->_targetImage->sprite(), "button_green");
    EXPECT_EQ(Caption(b), "Train");

    u->_useCustomInteractable = false;
    s->Update();
    EXPECT_EQ(b->_targetImage->sprite(), "button_gray");
    // Expects Buy although the first updater has written Train to the label, so this updater does
    // not take its text from the label at this moment.
    EXPECT_EQ(Caption(b), HButton::StyledCaption("Buy", HFontStyle::GRAY, false));
}

}  // namespace
