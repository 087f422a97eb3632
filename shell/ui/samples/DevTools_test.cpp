// Developer keys and test components; built only with WICKER_DEV_TOOLS.
#if WICKER_DEV_TOOLS

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "shell/ui/GroupEquip.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"
#include "shell/ui/samples/TestUIMain.h"

#include <gtest/gtest.h>

namespace {

// The class name has to match the template name, because the host picks windows by it.
class HWDailyBonus : public Widget {
public:
    void Init(const ObjectArrayPtr& param) override { args = param; }
    ObjectArrayPtr args;
};

class DevToolsTest : public ::testing::Test {
protected:
    DevToolsTest() {
        Engine::Input::Reset();
        canvas = Engine::GameObject::Create("UI");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Press and release are both fed before a single step, so each call is one complete key press
    // and nothing stays held for the next call.
    void Key(const char* name) {
        Engine::Input::FeedKeyDown(name);
        Engine::Input::FeedKeyUp(name);
        rt.Step(0.02f);
    }
    Engine::Runtime rt;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(DevToolsTest, KeyDOpensTheDailyBonusForTheNextDay) {
    rt.RegisterTemplate("HWDailyBonus", [](Engine::GameObject& root) { root.AddComponent<HWDailyBonus>(); });
    auto* host = canvas->AddComponent<UIHandler>();
    host->_windowsPrefabs = {"HWDailyBonus"};
    // Lets the host's Start run before any key arrives.
    rt.Step(0.02f);
    // Upper and lower case both work. The day starts at 1 and moves on with each press, so the
    // second window receives 2 and the host ends at 3.
    Key("D");
    Key("d");
    ASSERT_EQ(host->transform().childCount(), 2);
    auto* second = host->transform().GetChild(1)->gameObject().GetComponent<HWDailyBonus>();
    EXPECT_EQ(std::any_cast<int>((*second->args)[0]), 2);
    EXPECT_EQ(std::any_cast<int>((*second->args)[1]), 0);
    EXPECT_EQ(host->_dailyBonusDay, 3);
}

// Each key is checked by its visible effect: V fades the image to alpha 0.2 and B restores it to
// 1, E switches the engine button off and W selects the HButton.
TEST_F(DevToolsTest, TestBenchKeysDriveTheImageAndTheButton) {
    auto* img = UiBuilder::Picture(*canvas, "image", "white", {0.5f, 0.5f}, {0, 0}, {10, 10});
    HButton* b = UiBuilder::Button(*canvas, "button", {"button_green", "button_disabled", "", "Test", 40}, {0.5f, 0.5f},
                                   {0, 0}, {200, 80});
    auto* bench = canvas->AddComponent<TestUIMain>();
    bench->image = img;
    bench->_btnTest = b;
    rt.Step(0.02f);
    Key("V");
    EXPECT_FLOAT_EQ(img->color().a, 0.2f);
    Key("B");
    EXPECT_FLOAT_EQ(img->color().a, 1.f);
    Key("E");
    EXPECT_FALSE(b->_button->interactable());
    Key("W");
    EXPECT_EQ(b->State(), ButtonState::SELECTED);
    Engine::LogCapture cap;
    // Called directly rather than through a tap, so the disabled button does not get in the way;
    // it logs once and changes the caption.
    bench->OnClick();
    EXPECT_EQ(cap.Count(Engine::LogLevel::Info, "Click"), 1);
    EXPECT_EQ(b->_label->text(), "Test Click");
}

// Each Z adds one copy of the empty template under the content node, giving 2, and a single X
// removes them both.
TEST_F(DevToolsTest, GroupEquipAddsAndRemovesItems) {
    rt.RegisterTemplate("Item", [](Engine::GameObject&) {});
    auto* g = canvas->AddComponent<GroupEquip>();
    g->_content = UiBuilder::Node(*canvas, "content", {0.5f, 0.5f}, {0, 0}, {10, 10});
    g->_itemPrefab = "Item";
    Key("Z");
    Key("Z");
    EXPECT_EQ(g->_content->transform().childCount(), 2);
    Key("X");
    EXPECT_EQ(g->_content->transform().childCount(), 0);
}

}  // namespace

#endif
