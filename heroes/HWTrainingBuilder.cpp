/*
 * Builds the object tree of the training and class-change window and hands the window component
 * the references it works with. Build makes the panel, the tabs and the close button, then one
 * group per tab, then the refusal line and the row of heads. Both groups share the helpers for
 * texts, arrows, preview and action button, and these write into the picker or window fields
 * passed to them. Prices stay empty here, as the window fills them in when it wakes. The child
 * order inside a cell matters, because the cell finds its preview anchor by index.
 */
#include "heroes/HWTrainingBuilder.h"

#include "heroes/ClassPickers.h"
#include "heroes/HWTrainingHeroAndChangeClass.h"
#include "heroes/HeadsList.h"
#include "heroes/TeamTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace HWTrainingBuilder {

namespace {

using Engine::Vector2;

// Anchors are fractions of the parent with y = 1 at the top, so the negative y offsets below lead
// down from the panel's top edge.
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Vector2 kPanelSize{1020, 1800};
constexpr Vector2 kTabSize{420, 150};
constexpr float kTabY = -40;
constexpr Vector2 kClosePos{-16, -16}, kCloseSize{110, 110};
constexpr float kClassY = -240;
constexpr Vector2 kArrowSize{110, 110};
constexpr float kDescriptionY = -320;
constexpr Vector2 kPreviewPos{0, -470}, kPreviewSize{340, 340};
constexpr float kCellsY = -900;
// Cells are 260 wide, so a step of 300 leaves a gap of 40 between neighbours.
constexpr float kCellStep = 300;
constexpr Vector2 kCellSize{260, 260};
constexpr Vector2 kActionPos{0, -1200}, kActionSize{460, 180};
constexpr float kRefusedY = -1400;
constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);

// Returns the button and hands the label out through the reference, because the window later
// rewrites the caption when it locks or unlocks the tab.
Engine::Button* Tab(Engine::GameObject& panel, const char* name, const std::string& caption, float x,
                    Engine::Ref<Engine::TextLabel>& label) {
    HButton* b = UiBuilder::Button(panel, name, {"tab_selected", "tab_normal", "button_pressed", "", 44}, kTop,
                                   {x, kTabY}, kTabSize);
    b->SetLabel(caption, HFontStyle::WHITE);
    label = b->_label;
    return b->_button.Get();
}

// A picker's class name between its arrows and the description below.
void PickerTexts(ClassPickerBase& picker, Engine::GameObject& group) {
    using namespace UiBuilder;
    // Both texts start empty; SetDataHeroClass fills them.
    picker._className = Label(group, "ClassName", "", 56, kTop, {0, kClassY}, {640, 90}, kInk);
    picker._classDescription = Label(group, "ClassDescription", "", 38, kTop, {0, kDescriptionY}, {920, 110}, kInk);
    HButton* left = Button(group, "Left", {"arrow_left", "arrow_left", "arrow_left", "", 40}, kTopLeft,
                           {40, kClassY + 10}, kArrowSize);
    // Mirrors the left arrow: the same inset of 40, measured from the right edge and therefore
    // negative.
    HButton* right = Button(group, "Right", {"arrow_right", "arrow_right", "arrow_right", "", 40}, kTopRight,
                            {-40, kClassY + 10}, kArrowSize);
    picker._btnLeft = left->_button;
    picker._btnRight = right->_button;
}

// Returns the anchor and not the picture. The window parents a hero figure to it and later
// destroys that figure, while background and anchor stay.
Engine::GameObject* PreviewAnchor(Engine::GameObject& group) {
    Engine::Image* back = UiBuilder::Picture(group, "PreviewBack", "cell_background", kTop, kPreviewPos, kPreviewSize);
    return UiBuilder::Node(back->gameObject(), "Hero", kCentre, {0, -130}, {1, 1});
}

// Fills the four references for the caller, so one layout serves both the coin and the gem action.
HButton* Action(Engine::GameObject& group, const char* name, const char* sprite, Engine::Ref<Engine::Button>& button,
                Engine::Ref<Engine::TextLabel>& caption, Engine::Ref<Engine::TextLabel>& price,
                Engine::Ref<Engine::GameObject>& glow) {
    Engine::Image* halo =
        UiBuilder::Picture(group, std::string(name) + "Glow", "forge_glow", kTop, {kActionPos.x, kActionPos.y + 20},
                           {kActionSize.x + 60, kActionSize.y + 60});
    // The halo is larger than the button, 520 x 240 against 460 x 180, so it is taken out of
    // pointer hits to keep its rim from catching presses.
    halo->raycastTarget = false;
    glow = &halo->gameObject();
    HButton* b = UiBuilder::Button(group, name, {sprite, "button_disabled", "button_pressed", "", 56}, kTop, kActionPos,
                                   kActionSize);
    button = b->_button;
    caption = b->_label;
    // Moves the button's own caption to the top edge, which leaves the lower part for the price.
    if (Engine::TextLabel* l = caption.Get())
        Engine::RectTransform::Of(l->gameObject()).Place(kTop, {0, -14}, {440, 80});
    // A child of the button, so it moves and hides together with it.
    price = UiBuilder::Label(b->gameObject(), "Price", "", 48, kBottom, {0, 16}, {440, 70});
    return b;
}

void BuildTraining(HWTrainingHeroAndChangeClass& w, Engine::GameObject& panel) {
    using namespace UiBuilder;
    Engine::GameObject* group = Fill(panel, "Training");
    // The window plays states such as Normal, Merge and Default on this animator by name.
    group->AddComponent<Engine::Animator>("Window");
    auto* picker = group->AddComponent<TrainingGroup>();
    PickerTexts(*picker, *group);
    // The trained hero's preview goes here; the three placed heroes have anchors of their own in
    // the cells.
    picker->_parentHero = PreviewAnchor(*group);
    Label(*group, "Hint", "Three heroes of level 3 or more become one hero of the class", 32, kTop, {0, kCellsY + 78},
          {960, 56}, kInk);
    for (int i = 0; i < 3; ++i) {
        // i - 1 centres the row: the cells stand at x = -300, 0 and 300.
        Engine::GameObject* cell =
            Node(*group, "Cell" + std::to_string(i), kTop, {static_cast<float>(i - 1) * kCellStep, kCellsY}, kCellSize);
        cell->AddComponent<Engine::Animator>("Window");
        Picture(*cell, "Back", "hero_slot_empty", kCentre, {0, 0}, kCellSize);
        // Must stay the second child after Back, as CellHeroSelect::ParentHeroTransform takes
        // child 1.
        Node(*cell, "Hero", kCentre, {0, -100}, {1, 1});
        // Cell i belongs to placed hero i in the window, so the order of this list counts.
        w._cellsHero.emplace_back(cell->AddComponent<CellHeroSelect>());
    }
    Action(*group, "BtnUpgrade", "button_green", w._btnUpgrade, w._labelBtnUpgrade, w._labelBtnUpgradePrice,
           w._effectGlowBtnUpgrade);
    w._groupTraining = group;
    w._training = picker;
}

void BuildChange(HWTrainingHeroAndChangeClass& w, Engine::GameObject& panel) {
    using namespace UiBuilder;
    Engine::GameObject* group = Fill(panel, "ChangeClass");
    group->AddComponent<Engine::Animator>("Window");
    auto* picker = group->AddComponent<ChangeHeroClassGroup>();
    PickerTexts(*picker, *group);
    picker->_parentHero = PreviewAnchor(*group);
    // Null when the class list is empty; the icon then gets an empty sprite name and the texts
    // stay blank.
    const ClassData* first = picker->Entry(0);
    picker->_classIcon = Picture(*group, "ClassIcon", first ? first->IconClass() : "", kTop, {0, -830}, {150, 150});
    Engine::Image* check = Picture(*group, "Check", "checkmark", kTop, {70, -800}, {90, 90});
    check->gameObject().SetActive(false);
    picker->_check = check;
    // This picker has no Awake of its own to show the first class, unlike TrainingGroup, so its
    // texts are set while building.
    if (first) picker->SetDataHeroClass(*first);
    Label(*group, "Hint", "Pick a hero of a class below", 34, kTop, {0, -1010}, {940, 60}, kInk);
    Action(*group, "BtnChange", "button_blue", w._btnChange, w._labelBtnChange, w._labelBtnChangePrice,
           w._effectGlowBtnChange);
    // The window tells its current tab by which group is active, so it starts out on training with
    // this group hidden.
    group->SetActive(false);
    w._groupChangeClass = group;
    w._changeHeroClass = picker;
}

}  // namespace

void Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject& p = Picture(root, "Panel", "window_background", kCentre, {0, 0}, kPanelSize)->gameObject();
    // Added before the tabs and groups, since they store their references in it.
    auto* w = root.AddComponent<HWTrainingHeroAndChangeClass>();
    w->_btnToTraining = Tab(p, "TabTraining", "Training\ngrounds", -220, w->_labelBtnToTraining);
    w->_btnToChangeClass = Tab(p, "TabChangeClass", "Change\nclass", 220, w->_labelBtnToChangeClass);
    HButton* close =
        Button(p, "BtnClose", {"button_close", "", "button_pressed", "", 40}, kTopRight, kClosePos, kCloseSize);
    w->_btnClose = close->_button;
    // Both groups fill the whole panel, and showing one tab means hiding the other group.
    BuildTraining(*w, p);
    BuildChange(*w, p);
    Engine::TextLabel* refused =
        Label(p, "Refused", "", 40, kTop, {0, kRefusedY}, {900, 60}, Engine::Color::FromRgba8(170, 40, 30));
    // Hidden until a payment is refused; the window sets the text and shows it then.
    refused->gameObject().SetActive(false);
    w->_refused = refused;

    w->_headsList = BuildHeadRow(p);
}

}  // namespace HWTrainingBuilder
