/*
 * Checks the moment of the switch from start to idle on a small armature described in inline JSON,
 * with time advanced by hand in 0.02 s frames.
 */
#include "battle/HeaderAnimation.h"

#include "platform/anim/ArmatureFactory.h"
#include "platform/ui/UIArmature.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

class HeaderAnimationTest : public Engine::UiTestScene {};

TEST_F(HeaderAnimationTest, LoopsTheStartThenSwitchesToIdleSeventyMillisecondsBeforeItsEnd) {
    ASSERT_TRUE(Engine::ArmatureFactory::Shared().LoadDataSetText(
        "Header", R"({"skeletons":[{"name":"s","bones":[{"name":"root"}],"animations":[
            {"name":"Title_start","duration":1},{"name":"Title_idle","duration":2}]}],
            "armatures":[{"name":"Banner","skeleton":"s"}]})"));
    // The box must be called "Title", because the component derives both animation names from it.
    Engine::GameObject* title = Box("Title", {0, 0}, {100, 100});
    auto* header = title->AddComponent<HeaderAnimation>();
    header->_header = Engine::UIArmature::Build("Banner", "Header", *title);
    header->Play();
    const Engine::ArmaturePlayer& player = header->_header->animation();
    // With a 1 s start the switch is due at 0.93 s, so the two checks at 0.92 s and 0.96 s bracket
    // it.
    for (int i = 0; i < 46; ++i) Frame(0.02f);  // 0.92 s
    EXPECT_EQ(player.lastAnimationName(), "Title_start");
    for (int i = 0; i < 2; ++i) Frame(0.02f);  // 0.96 s
    EXPECT_EQ(player.lastAnimationName(), "Title_idle");
}

}  // namespace
