/*
 * Builds the training panel's object tree in code and stores the created parts in the fields of
 * one TrainingInfo, which drives them at run time. Register makes the hero icon template known to
 * the runtime under kIconTemplate, and Place gives the panel that same name in _iconPref, so the
 * two must stay in step. Place ends by adding the widget to the host's panels.
 */
#include "heroes/TrainingInfoBuilder.h"

#include "heroes/HeadsList.h"
#include "heroes/TeamTemplates.h"
#include "heroes/TrainingInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace TrainingInfoBuilder {

namespace {

using Engine::Vector2;

constexpr Vector2 kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};
constexpr Vector2 kPanelSize{1000, 1500};
constexpr Vector2 kIconSize{240, 240};
constexpr float kPlacesY = -700, kPlaceStep = 290;
constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);

// A placed hero: its head, its level and a tap that takes it back.
void BuildIcon(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place(kCentre, {0, 0}, kIconSize);
    Engine::Image* head = UiBuilder::Picture(root, "Head", "", kCentre, {0, 20}, {200, 200});
    UiBuilder::Label(root, "Level", "", 52, {0.5f, 0}, {0, -40}, {240, 70});
    auto* button = root.AddComponent<Engine::Button>();
    // The tap reacts on the head picture, whose sprite is still empty here and has to be set for
    // each placed hero.
    button->SetTargetGraphic(head);
}

}  // namespace

void Register(Engine::Runtime& runtime) { runtime.RegisterTemplate(kIconTemplate, BuildIcon); }

TrainingInfo* Place(UIHandler& host) {
    using namespace UiBuilder;
    Engine::GameObject* root = Fill(host.gameObject(), "TrainingInfo");
    Fill(*root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject& p = Picture(*root, "Panel", "window_background", kCentre, {0, 0}, kPanelSize)->gameObject();
    // The widget sits on the full-size root and not on the panel picture, so hiding its object
    // also takes the dimmed backdrop away.
    auto* w = root->AddComponent<TrainingInfo>();
    w->_trainingDatas = TrainingInfo::Authored();
    auto* animator = p.AddComponent<Engine::Animator>("TrainingPanel");
    w->_animator = animator;
    w->_caption = Label(p, "Caption", "", 64, kTop, {0, -60}, {720, 100}, kInk);
    w->_imageL = Picture(p, "ImageL", "", {0, 1}, {40, -190}, {170, 170});
    w->_imageR = Picture(p, "ImageR", "", kTopRight, {-40, -190}, {170, 170});
    w->_desc = Label(p, "Desc", "", 38, kTop, {0, -200}, {580, 170}, kInk);
    Label(p, "Hint", "Pick three heroes of level 3 or more", 36, kTop, {0, -430}, {900, 60}, kInk);
    // The middle place is the origin: i = 0, 1, 2 gives x = -290, 0, 290, which leaves 50 units
    // between pictures 240 wide.
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* place =
            Node(p, "Place" + std::to_string(i), kTop, {static_cast<float>(i - 1) * kPlaceStep, kPlacesY}, kIconSize);
        Picture(*place, "Empty", "hero_slot_empty", kCentre, {0, 0}, kIconSize);
        // Icons hang under an anchor of their own, so its children are icons alone and the empty
        // slot picture is never counted among them.
        w->_positions.emplace_back(Node(*place, "Anchor", kCentre, {0, 0}, {1, 1}));
    }
    w->_iconParent = Node(p, "Icons", kCentre, {0, 0}, {1, 1});
    w->_iconPref = kIconTemplate;
    Engine::Image* glow = Picture(p, "Glow", "forge_glow", kTop, {0, -990}, {560, 260});
    // The glow is 560 by 260 around a button of 460 by 180, so it must not catch taps meant for
    // the button.
    glow->raycastTarget = false;
    glow->gameObject().SetActive(false);
    w->_glow = &glow->gameObject();
    HButton* merge = Button(p, "BtnMerge", {"button_green", "button_disabled", "button_pressed", "", 56}, kTop,
                            {0, -1000}, {460, 180});
    merge->SetLabel("Merge", HFontStyle::WHITE);
    // The label moves to the button's top edge to leave the bottom for the price.
    if (Engine::TextLabel* l = merge->_label.Get())
        Engine::RectTransform::Of(l->gameObject()).Place(kTop, {0, -14}, {440, 80});
    w->_button = merge->_button;
    w->_price = Label(merge->gameObject(), "Price", TrainingInfo::kPriceOff, 48, {0.5f, 0}, {0, 16}, {440, 70});
    HButton* close =
        Button(p, "BtnClose", {"button_close", "", "button_pressed", "", 40}, kTopRight, {-16, -16}, {110, 110});
    w->_btnClose = close->_button;
    w->_headsList = BuildHeadRow(p);
    host._panels.emplace_back(w);
    return w;
}

}  // namespace TrainingInfoBuilder
