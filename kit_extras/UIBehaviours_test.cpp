/*
 * Plays the UI components as a user would: pointer events go in, frames are stepped by hand, and
 * the state is read at chosen moments. Most checks depend on timing, so the waits are picked to
 * fall just before or after the end of an animation phase. Objects that remove themselves are
 * watched through Ref handles, because a raw pointer to them would dangle. The last test also
 * saves pictures of the layouts.
 */
#include "kit_extras/ClickListener.h"
#include "kit_extras/DestroyOrDisableAfterPlay.h"
#include "kit_extras/DragRotateTag.h"
#include "kit_extras/KitExtrasTemplates.h"
#include "kit_extras/PopupPanel.h"
#include "kit_extras/UIButtonAnimation.h"
#include "kit_extras/UIButtonClick.h"
#include "kit_extras/UIPopUps.h"
#include "kit_extras/UIResVFXAsync.h"
#include "kit_extras/UIResVFXBunchAsync.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/UiScreenshot.h"
#include "tests/support/UiTestScene.h"

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Vector3;

namespace {

class UIBehavioursTest : public Engine::UiTestScene {
protected:
    // The templates must be registered before a test instantiates one by its key.
    UIBehavioursTest() { KitExtrasTemplates::Register(rt); }
    // Steps whole frames until s seconds have passed. The 1e-4 margin keeps rounding in the summed
    // t from adding a frame: 0.1 s at 0.02 s is five frames, even if the sum ends slightly below
    // 0.1.
    void Seconds(float s, float dt = 0.02f) {
        for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
    }
    UIResVFXBunchAsync* Bunch() {
        return rt.Instantiate(KitExtrasTemplates::kResBunch, &canvasObject->transform())
            ->GetComponent<UIResVFXBunchAsync>();
    }
    // Saves the frame as PNG into WICKER_SCREENSHOT_DIR when it is set (a look at the layout).
    void Shot(const std::string& name) {
        EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_SCREENSHOT_DIR", name + ".png",
                                             Engine::Color::FromRgba8(0x5A, 0x7D, 0x4E)));
    }
};

// Covers the three ways a press can end: release on the element, a drag out of it, and an exit
// without a drag.
TEST_F(UIBehavioursTest, PressShrinksAndReleaseSpringsBack) {
    auto* go = ImageBox("Button", {0, 0}, {300, 120})->gameObject().GetComponent<Engine::Image>();
    auto* anim = go->gameObject().AddComponent<UIButtonAnimation>();
    Engine::Transform& tr = go->transform();
    const Engine::Vector2 at = Centre(&go->gameObject());
    Engine::Time::SetTimeScale(0);  // press feedback runs in real time
    Events().ProcessPress(at);
    // Exactly the default press duration, so the scale has just reached 0.95.
    Seconds(0.2f);
    EXPECT_NEAR(tr.localScale().x, 0.95f, 1e-3f);
    Events().ProcessRelease(at);
    // The spring spends 60% of the 0.3 s release on the way out, so its peak of 1.03 falls at 0.18
    // s.
    Seconds(0.18f);
    EXPECT_NEAR(tr.localScale().x, 1.03f, 1e-3f);
    // The way back takes the other 0.12 s; the extra frame lets the completion callback clear the
    // tweening flag.
    Seconds(0.14f);
    EXPECT_NEAR(tr.localScale().x, 1, 1e-3f);
    EXPECT_FALSE(anim->IsTweening());
    // The time scale is global, so it has to be put back for whatever runs next.
    Engine::Time::SetTimeScale(1);

    Events().ProcessPress(at);
    Seconds(0.1f);
    Events().ProcessMove({at.x + 400, at.y + 400});  // a drag out of the element
    Seconds(0.2f);
    EXPECT_NEAR(tr.localScale().x, 0.95f, 1e-3f);
    Events().ProcessRelease({at.x + 400, at.y + 400});

    anim->isScaleUp = false;
    Engine::PointerEventData e;
    // Called directly with a fresh event whose dragging flag is unset. The press also kills a
    // tween still running from the release above.
    anim->OnPointerDown(e);
    Seconds(0.2f);
    anim->OnPointerExit(e);  // leaving without a drag restores the rest scale
    Seconds(0.1f);
    EXPECT_NEAR(tr.localScale().x, 1, 1e-3f);
}

// Counts the calls that reach the override, which shows whether the click handler is bound.
class CountingClick : public UIButtonClick {
public:
    int clicks = 0;

protected:
    void OnButtonClick() override { ++clicks; }
};

TEST_F(UIBehavioursTest, ButtonClickBindsWhileEnabled) {
    auto* img = ImageBox("Button", {0, 0}, {300, 120});
    img->gameObject().AddComponent<Engine::Button>();
    auto* click = img->gameObject().AddComponent<CountingClick>();
    const Engine::Vector2 at = Centre(&img->gameObject());
    Tap(at);
    EXPECT_EQ(click->clicks, 1);
    // Disabling unbinds the handler, so the next tap must leave the count at 1.
    click->SetEnabled(false);
    Tap(at);
    EXPECT_EQ(click->clicks, 1);
    // The base class used as it is only logs a warning on a click.
    auto* plain = ImageBox("Plain", {0, 300}, {300, 120});
    plain->gameObject().AddComponent<Engine::Button>();
    plain->gameObject().AddComponent<UIButtonClick>();
    LogCapture log;
    Tap(Centre(&plain->gameObject()));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Implement method in inherited scripts..."));
}

// The clicks come 0.3 s, 1 s, 0.7 s and 0.4 s apart; only the first and last gaps count as double
// clicks. The last one also shows that a click that came too late starts a new pair, as it is
// matched with the click just before it.
TEST_F(UIBehavioursTest, DoubleClicksWithinTheDelay) {
    auto* listener = Box("Target", {0, 0}, {200, 200})->AddComponent<DoubleClickListener>();
    int doubles = 0;
    listener->EventDoubleClick += [&] { ++doubles; };
    listener->Click();
    Seconds(0.3f);
    listener->Click();
    EXPECT_EQ(doubles, 1);
    Seconds(1);
    listener->Click();
    Seconds(0.7f);
    listener->Click();
    EXPECT_EQ(doubles, 1);
    Seconds(0.4f);
    listener->Click();
    EXPECT_EQ(doubles, 2);
}

// The icon count follows the item's amount, but 30 coins give only 12 icons. A null item gives 10,
// and an amount of 0 gives none while the callback still runs.
TEST_F(UIBehavioursTest, BurstCountsIcons) {
    struct Case {
        std::optional<Wicker::Item> item;
        int icons;
    };
    for (const Case& c : {Case{Wicker::Item("C", "coin", 30, 0), 12}, Case{std::nullopt, 10},
                          Case{Wicker::Item("C", "coin", 0, 0), 0}, Case{Wicker::Item("C", "coin", 3, 0), 3}}) {
        UIResVFXBunchAsync* bunch = Bunch();
        bool made = false;
        bunch->Init(c.item ? &*c.item : nullptr, "coin", nullptr, {}, 1, [&] { made = true; });
        Seconds(0.5f);
        EXPECT_TRUE(made);
        // Passing true counts inactive icons as well.
        EXPECT_EQ(static_cast<int>(bunch->gameObject().GetComponentsInChildren<UIResVFXAsync>(true).size()), c.icons);
        // Removed at once, so no icon of this case is left in the scene for the next one.
        Engine::Object::DestroyImmediate(&bunch->gameObject());
    }
}

TEST_F(UIBehavioursTest, LastIconDestroysTheContainerAfterItsLanding) {
    auto* dest = ImageBox("Wallet", {400, 800}, {120, 120});
    UIResVFXBunchAsync* bunch = Bunch();
    // Tells later whether the container is gone; the bunch pointer itself must not be used by
    // then.
    Engine::Ref<Engine::GameObject> container(&bunch->gameObject());
    const Wicker::Item three("C", "coin", 3, 0);
    bunch->Init(&three, "icons_currency/4", &dest->transform(), {0, 0, 0}, 1);
    Seconds(0.1f);
    auto icons = bunch->gameObject().GetComponentsInChildren<UIResVFXAsync>(true);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->gameObject().GetComponent<Engine::Image>()->sprite(), "icons_currency/4");
    std::vector<Engine::Ref<Engine::GameObject>> alive;
    for (auto* i : icons) alive.emplace_back(&i->gameObject());
    // Icon i lands after its stagger (0.08 s x i), the scatter (0.35 s) and the flight (0.6 s).
    Seconds(1.02f);
    EXPECT_FALSE(alive[0].IsValid());
    EXPECT_TRUE(alive[2].IsValid());
    EXPECT_TRUE(container.IsValid());
    // Longer than the 0.16 s between those landings, so the last icon is down and has taken the
    // container with it.
    Seconds(0.2f);
    EXPECT_FALSE(alive[2].IsValid());
    EXPECT_FALSE(container.IsValid());
}

TEST_F(UIBehavioursTest, DragRotatesOnlyAPressThatHitsTheModel) {
    auto* camGo = Engine::GameObject::Create("Camera");
    camGo->AddComponent<Engine::Camera>();
    auto* hero = Engine::GameObject::Create("Hero");
    hero->AddComponent<Engine::BoxCollider2D>()->size = {4, 4};
    auto* area = Box("DragArea", {0, 0}, {1080, 1920});
    area->AddComponent<Engine::Image>()->SetColor(Engine::Color::Clear());
    auto* tag = area->AddComponent<DragRotateTag>();
    tag->SetHeroVisual(hero);
    int ups = 0;
    tag->OnPointerUpEvent += [&] { ++ups; };
    const Engine::Vector2 centre{270, 480};
    // A press and release without movement counts as a click and raises the event once.
    Tap(centre);
    Frame();
    EXPECT_EQ(ups, 1);

    // The press goes to both the input state and the event system, while the moves below are fed
    // to the input state alone.
    Engine::Input::FeedPointerDown(centre);
    Events().ProcessPress(centre);
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::FeedPointerMove({centre.x + 12.f * static_cast<float>(i), centre.y});
        Frame();
    }
    Events().ProcessRelease({centre.x + 120, centre.y});
    EXPECT_NE(tag->Yaw(), 0);
    // The release that ends a drag is not reported as a click, so the count stays at 1.
    EXPECT_EQ(ups, 1);

    const float yaw = tag->Yaw();
    const Engine::Vector2 miss{20, 40};  // far from the hero
    Engine::Input::FeedPointerDown(miss);
    Events().ProcessPress(miss);
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::FeedPointerMove({miss.x + 12.f * static_cast<float>(i), miss.y});
        Frame();
    }
    Events().ProcessRelease({miss.x + 120, miss.y});
    Seconds(0.5f);
    // The same 120 pixel drag, begun off the collider, must leave the angle exactly as it was,
    // even half a second after the release.
    EXPECT_EQ(tag->Yaw(), yaw);
}

TEST_F(UIBehavioursTest, ParticleEffectIsRemovedAfterItPlayed) {
    auto* fx = Engine::GameObject::Create("Sparks");
    // Kept inactive while the fields are set, so the component is first activated with its
    // playback and delay in place.
    fx->SetActive(false);
    auto* after = fx->AddComponent<DestroyOrDisableAfterPlay>();
    after->PS = ParticlePlayback{1, 2};
    after->Delay = 0.25f;
    fx->SetActive(true);
    Seconds(0.7f);
    EXPECT_TRUE(fx->activeSelf());
    Seconds(0.1f);
    // The object is switched off rather than destroyed, which is why fx can still be read here.
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(UIBehavioursTest, PanelToastAndBurstAsAPlayerSeesThem) {
    auto* wallet = ImageBox("Wallet", {-380, 820}, {120, 120});
    wallet->SetSprite("coin");
    PopupPanel* popup =
        rt.Instantiate(KitExtrasTemplates::kPopupPanel, &canvasObject->transform())->GetComponent<PopupPanel>();
    Engine::Transform& content = popup->ScalableRect->transform();
    content.Find("Title")->gameObject().GetComponent<Engine::TextLabel>()->SetText("Well done!");
    content.Find("Body")->gameObject().GetComponent<Engine::TextLabel>()->SetText("Your castle grew stronger.");
    popup->Show();
    Seconds(0.6f);
    Shot("kit_extras_popup");
    // Already false before Close is called, so once the opening has run this does not tell whether
    // the panel is on screen.
    EXPECT_FALSE(popup->IsShowing());
    popup->Close();
    Seconds(0.7f);

    auto* popups = Box("PopUps", {0, 0}, {1080, 1920})->AddComponent<UIPopUps>();
    popups->InfoPanelRef = std::string(KitExtrasTemplates::kPopupMessage);
    // Shown for 3 s, so the message is still up when the picture is taken after 0.5 s.
    popups->ShowInfoPanel("Progress saved", 3);
    Seconds(0.5f);
    Shot("kit_extras_toast");

    UIResVFXBunchAsync* bunch = Bunch();
    const Wicker::Item coins("C", "coin", 8, 0);
    bunch->Init(&coins, "icons_currency/4", &wallet->transform(), {0, -300, 0}, 1);
    // Catches the burst midway: by the timing above, icon 0 is flying (0.35 to 0.95 s) while icon
    // 7, which starts at 0.56 s, is still scattering. None has landed, so all eight are there.
    Seconds(0.65f);
    Shot("kit_extras_burst");
    EXPECT_EQ(bunch->gameObject().GetComponentsInChildren<UIResVFXAsync>(true).size(), 8u);
}

}  // namespace
