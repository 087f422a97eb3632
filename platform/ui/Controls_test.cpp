/*
 * Drives an input field, a slider and the UI tweens in a built scene and checks their state and
 * events. Input goes in two ways: fed into the input state and picked up by a frame, or given
 * straight to the control or the event system. Event handlers append to vectors, so the tests can
 * check what was sent and in which order.
 */
#include "platform/core/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UITweens.h"
#include "tests/support/UiTestScene.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

using ControlsTest = UiTestScene;

TEST_F(ControlsTest, InputFieldTakesKeysWhileFocusedWithinItsRules) {
    auto* box = ImageBox("field", {0, 0}, {600, 100});
    auto* field = box->gameObject().AddComponent<InputField>();
    auto* text = Box("text", {}, {600, 100}, &box->transform())->AddComponent<TextLabel>();
    auto* hint = Box("hint", {}, {600, 100}, &box->transform())->AddComponent<TextLabel>();
    // Neither text may catch the tap, which has to reach the box that carries the field.
    text->raycastTarget = hint->raycastTarget = false;
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    std::vector<std::string> changes, ends;
    field->onValueChanged += [&](const std::string& s) { changes.push_back(s); };
    field->onEndEdit += [&](const std::string& s) { ends.push_back(s); };
    field->ProcessKey("A");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
    Tap(Centre(&box->gameObject()));
    ASSERT_TRUE(field->isFocused());
    Input::FeedKeyDown("H");
    Input::FeedKeyUp("H");
    Frame();
    // From "h" the text grows to "hi", "hi " and "hi 7", then loses the 7 and the space.
    for (const char* k : {"I", "Space", "7", "Backspace", "Backspace"}) field->ProcessKey(k);
    EXPECT_EQ(field->text(), "hi");
    EXPECT_EQ(text->text(), "hi");
    EXPECT_FALSE(hint->enabled());
    field->ProcessKey("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
    EXPECT_EQ(changes.front(), "h");

    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 3;
    // The letter does not count towards the limit: cutting to three characters first would leave
    // only 12.
    field->SetText("12a345");
    EXPECT_EQ(field->text(), "123");
}

TEST_F(ControlsTest, SliderFollowsThePointerAndDrivesItsFill) {
    auto* back = ImageBox("slider", {0, 0}, {800, 60});
    auto* s = back->gameObject().AddComponent<Slider>();
    auto* fill = Box("fill", {}, {0, 0}, &back->transform());
    s->SetFillRect(&RectTransform::Of(*fill));
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> values;
    s->onValueChanged += [&](float v) { values.push_back(v); };
    // A layout must run before the window rectangle is read, as the pointer positions are derived
    // from it.
    UISystem::LayoutAll();
    const RectF& r = back->rectTransform()->WindowRect();
    // 0.26 of a range of 10 is 2.6 and becomes 3; 0.71 gives 7.1 and becomes 7. The release at the
    // last move's point adds no third value.
    Events().ProcessPress({r.x + r.w * 0.26f, r.y + r.h / 2});
    Events().ProcessMove({r.x + r.w * 0.71f, r.y + r.h / 2});
    Events().ProcessRelease({r.x + r.w * 0.71f, r.y + r.h / 2});
    EXPECT_EQ(values, (std::vector<float>{3, 7}));
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill).anchorMax().x, 0.7f);
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 10.f);
}

TEST_F(ControlsTest, UiTweensReachTheirEndsAndDieWithTheirTarget) {
    auto* img = ImageBox("img", {0, 0}, {100, 100});
    auto& rect = *img->rectTransform();
    auto* group = img->gameObject().AddComponent<CanvasGroup>();
    img->type = ImageType::Filled;
    img->SetFillAmount(0);
    UITweens::AnchorPos(rect, {50, -20}, 0.2f);
    UITweens::SizeDelta(rect, {300, 40}, 0.2f);
    UITweens::FillAmount(*img, 1, 0.2f);
    UITweens::ColorTo(*img, Color{1, 0, 0, 1}, 0.2f);
    UITweens::Fade(*group, 0.25f, 0.2f);
    // Sixteen steps of 1/64 s make 0.25 s, past the 0.2 s the tweens last.
    for (int i = 0; i < 16; ++i) Frame(1.f / 64);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{50, -20}));
    EXPECT_EQ(rect.sizeDelta(), (Vector2{300, 40}));
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);
    EXPECT_EQ(img->color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    auto fade = UITweens::Fade(*img, 0, 1);
    Frame();
    // Destroyed one frame into a one-second fade; the frames that follow let the tween system drop
    // it.
    Object::Destroy(&img->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(fade->IsActive());
}

}  // namespace
