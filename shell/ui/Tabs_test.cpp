/*
 * Tests small UI components against a real Engine::Runtime that is stepped by hand. Each test
 * builds its objects in code, sends input by calling the handlers directly, and lets time pass
 * through rt.Step or Run. Tests with an Inactive root fill in the components' fields first and
 * switch the root on afterwards, because components such as TabMenu read those fields when they
 * wake.
 */
#include "platform/anim/AnimatorController.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/AlignmentGridCells.h"
#include "shell/ui/AnimationFurnace.h"
#include "shell/ui/HDropdown.h"
#include "shell/ui/StateUpdaterButtonForgeItems.h"
#include "shell/ui/TabMenu.h"
#include "shell/ui/TargetSpriteDropdownUpdater.h"
#include "shell/ui/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

class SmallUiTest : public ::testing::Test {
protected:
    // Input and UISystem are set through static calls, so their state is put back to known values
    // for each test. The member rt is already constructed when this body runs, so the canvas is
    // created with a runtime in place.
    SmallUiTest() {
        Engine::Input::Reset();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // The node is switched off before a test adds components to it, which leaves time to fill
    // their fields before SetActive(true).
    GameObject* Inactive(const char* name) {
        auto* go = UiBuilder::Node(*canvas, name, {0.5f, 0.5f}, {0, 0}, {600, 400});
        go->SetActive(false);
        return go;
    }
    // Advances in frames of 0.01 s. Adding 0.5 before the cast rounds to the nearest count, so
    // 0.46 s gives 46 steps even if the float product lands just under 46.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) rt.Step(0.01f);
    }
    Engine::Runtime rt;
    GameObject* canvas = nullptr;
    Engine::PointerEventData tap;
};

TEST_F(SmallUiTest, TabMenuSelectsTabsAndHidesParam3OnEquip) {
    GameObject* root = Inactive("tabs");
    auto* menu = root->AddComponent<TabMenu>();
    Tab* tabs[2];
    GameObject* groups[2];
    for (int i = 0; i < 2; ++i) {
        auto* img = UiBuilder::Picture(*root, "tab" + std::to_string(i), "tab_normal", {0.5f, 0.5f}, {0, 0}, {100, 50});
        tabs[i] = img->gameObject().AddComponent<Tab>();
        tabs[i]->_image = img;
        tabs[i]->_normal = "tab_normal";
        tabs[i]->_selected = "tab_selected";
        tabs[i]->_label = UiBuilder::Label(img->gameObject(), "label", "Tab", 30, {0.5f, 0.5f}, {0, 0}, {100, 50});
        // Index 0 becomes LEVEL_UP and index 1 becomes EQUIP, so tabs[1] and groups[1] are the
        // EQUIP pair below.
        tabs[i]->_type = static_cast<TabsType>(i);
        groups[i] = UiBuilder::Node(*root, "group" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10});
        menu->_tabs.push_back({tabs[i], groups[i]});
    }
    GameObject* param3 = UiBuilder::Node(*root, "param3", {0.5f, 0.5f}, {0, 0}, {10, 10});
    menu->_param3 = param3;
    // EQUIP differs from the field's own default and _selectedId starts at 0, so the 1 expected
    // below can come only from Awake finding the matching tab.
    menu->_defaultSelected = TabsType::EQUIP;
    root->SetActive(true);
    EXPECT_EQ(menu->SelectedId(), 1);
    EXPECT_EQ(tabs[1]->_image->sprite(), "tab_selected");
    EXPECT_EQ(tabs[0]->_image->sprite(), "tab_normal");  // authored look until the first click
    // Clicking the tab that is already selected still runs the whole of OnTabClick; this is what
    // first hides param3 and groups[0] and dims the label of tabs[0].
    tabs[1]->OnPointerClick(tap);
    EXPECT_FALSE(param3->activeSelf());
    EXPECT_FALSE(groups[0]->activeSelf());
    EXPECT_TRUE(groups[1]->activeSelf());
    EXPECT_FLOAT_EQ(tabs[0]->_label->color().a, 0.4f);
    tabs[0]->OnPointerClick(tap);
    EXPECT_TRUE(param3->activeSelf());
    EXPECT_EQ(menu->SelectedId(), 0);
    EXPECT_FLOAT_EQ(tabs[0]->_label->color().a, 1.f);
}

TEST_F(SmallUiTest, GridCellsRescaleByTheirNumber) {
    GameObject* root = Inactive("grid");
    auto* grid = root->AddComponent<Engine::GridLayoutGroup>();
    // The two values differ so that the checks can tell the axes apart: x is expected to follow
    // the cell count, while y must stay at 7.
    grid->spacing = {1, 7};
    auto* align = root->AddComponent<AlignmentGridCells>();
    align->_gridLayout = grid;
    root->SetActive(true);
    struct Case {
        int n;
        float scale, spacing;
        int columns;
    };
    int made = 0;
    // Cells are added and not removed between cases, so the counts must rise: made goes 1, 3, 4, 6
    // by adding 1, 2, 1 and 2 cells.
    for (Case c : {Case{1, 1.45f, 1, 4}, Case{3, 1.25f, 25, 4}, Case{4, 1, 8.2f, 4}, Case{6, 0.95f, 3.5f, 3}}) {
        SCOPED_TRACE(c.n);
        while (made < c.n) UiBuilder::Node(*root, "cell", {0.5f, 0.5f}, {0, 0}, {10, 10}), ++made;
        align->Alignment();
        EXPECT_EQ(root->transform().GetChild(0)->localScale(), (Engine::Vector3{c.scale, c.scale, 0}));
        EXPECT_FLOAT_EQ(grid->spacing.x, c.spacing);
        EXPECT_FLOAT_EQ(grid->spacing.y, 7.f);
        EXPECT_EQ(grid->constraintCount, c.columns);
    }
    // Seven cells lie beyond the table, and Alignment is expected to change nothing. The scale of
    // 2 occurs in no case above, so its survival shows that the cell was not rescaled, and the x
    // spacing is still the 3.5 of the six-cell case.
    UiBuilder::Node(*root, "seventh", {0.5f, 0.5f}, {0, 0}, {10, 10});
    root->transform().GetChild(0)->SetLocalScale({2, 2, 2});
    align->Alignment();
    EXPECT_EQ(root->transform().GetChild(0)->localScale(), (Engine::Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(grid->spacing.x, 3.5f);
}

TEST_F(SmallUiTest, FurnaceShakesCellsOneAfterAnother) {
    // Flash and Shake play once and then go to Idle, so the state checks below must fall within
    // their 0.5 s and 1 s.
    Engine::AnimatorController::Register(Engine::AnimatorController::Parse(
        "TestCell", "kind,state,length,loop,next\nstate,Idle,1,1,\nstate,Flash,0.5,0,Idle\nstate,Shake,1,0,Idle\n"));
    auto* furnace = GameObject::Create("forge")->AddComponent<AnimationFurnace>();
    std::vector<Engine::Animator*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(GameObject::Create("cell")->AddComponent<Engine::Animator>("TestCell"));
        furnace->_animatorsCell.emplace_back(cells.back());
    }
    furnace->AnimCellsFlash();
    for (auto* c : cells) EXPECT_TRUE(c->IsInState("Flash"));
    // The later counts are compared with this baseline, so routines that were already running do
    // not matter.
    const size_t before = rt.RunningRoutineCount();
    furnace->AnimCellsShake();
    EXPECT_TRUE(cells[0]->IsInState("Shake"));
    EXPECT_FALSE(cells[1]->IsInState("Shake"));
    // This stops between two starts: the second cell must be shaking by 0.18 s and the third must
    // not.
    Run(0.18f);
    EXPECT_TRUE(cells[1]->IsInState("Shake"));
    EXPECT_FALSE(cells[2]->IsInState("Shake"));
    Run(0.3f);  // 0.48 s
    EXPECT_TRUE(cells[2]->IsInState("Shake"));
    // The last cell is shaking by now but the routine still counts as running, so its end comes
    // later than the last start.
    EXPECT_EQ(rt.RunningRoutineCount(), before + 1);
    Run(0.1f);  // ended 0.51 s after the start, give or take a frame per wait
    EXPECT_EQ(rt.RunningRoutineCount(), before);
    furnace->_animatorsCell.clear();
    furnace->AnimCellsShake();
    EXPECT_EQ(rt.RunningRoutineCount(), before);  // nothing to wait for
}

TEST_F(SmallUiTest, DropdownAnimatesOpensAndKeepsItsSpriteInStep) {
    GameObject* root = Inactive("dd");
    auto* img = root->AddComponent<Engine::Image>();
    img->SetSprite("arrow_down");
    auto* dd = root->AddComponent<HDropdown>();
    dd->options = {{"A", ""}, {"B", ""}};
    auto* upd = root->AddComponent<TargetSpriteDropdownUpdater>();
    upd->_targetImage = img;
    upd->_normal = "arrow_down";
    upd->_select = "arrow_up";
    root->SetActive(true);
    rt.Step(0.01f);  // the updater starts and subscribes
    // A click on a dropdown that is not interactable must not start the press sequence.
    dd->SetInteractable(false);
    dd->OnPointerClick(tap);
    EXPECT_FALSE(dd->PressSequence());
    dd->SetInteractable(true);
    // Selection alone is expected to turn the arrow, before a click has opened the list.
    dd->OnSelect();
    EXPECT_EQ(img->sprite(), "arrow_up");
    dd->OnPointerClick(tap);
    EXPECT_FALSE(dd->IsExpanded());  // opens when the press animation ends
    Run(0.46f);
    EXPECT_TRUE(dd->IsExpanded());
    EXPECT_EQ(img->sprite(), "arrow_up");
    // ValueChange puts arrow_down back and sets _isChangeValue, which keeps a following Change
    // from turning the arrow up again.
    dd->SelectOption(1);  // value change, then the selection notice
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(img->sprite(), "arrow_down");
}

TEST_F(SmallUiTest, ForgeButtonGreysItsImagesWhileNotUsable) {
    GameObject* root = Inactive("forge");
    auto* img = root->AddComponent<Engine::Image>();
    auto* b = root->AddComponent<Engine::Button>();
    auto* s = root->AddComponent<StateUpdaterButtonForgeItems>();
    s->_image = img;
    s->_icon = UiBuilder::Picture(*root, "icon", "hammer", {0.5f, 0.5f}, {0, 0}, {40, 40});
    s->_button = b;
    root->SetActive(true);
    b->SetInteractable(false);
    // The updater polls the button in Update, so a change of interactable reaches the materials
    // only after a frame has been stepped.
    rt.Step(0.01f);
    EXPECT_EQ(img->material()->GetFloat("_GrayscaleAmount"), 1.f);
    EXPECT_EQ(s->_icon->material()->GetFloat("_GrayscaleAmount"), 1.f);
    b->SetInteractable(true);
    rt.Step(0.01f);
    EXPECT_EQ(img->material()->GetFloat("_GrayscaleAmount"), 0.f);
}

}  // namespace
