/*
 * Builds the tutorial's on-screen parts and wires them to a TutorController. RegisterTemplates
 * hands the runtime two builder functions, one for a hand in UI windows and one for a hand on the
 * map. AddToLevel creates a separate hint canvas and an inactive controller, fills in its hint
 * boxes, UIHandler and bottom-bar hands, connects the hero window hooks, and only then activates
 * it. Hint texts come from a data table by name.
 */
#include "meta/TutorBuilder.h"

#include "castle/HPBottom.h"
#include "heroes/HeroWindowHooks.h"
#include "meta/TutorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace {

constexpr const char* kHintsTable = "TutorialHints";
constexpr int kHintCanvasOrder = 10;  // over every window of the level canvas
// Offsets are measured from these anchors, so hints at the top use a negative y to move down into
// the screen and hints at the bottom a positive one to move up.
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kBottom{0.5f, 0};
constexpr Engine::Vector2 kTopHintPos{0, -310};
constexpr Engine::Vector2 kWaitHintPos{0, 232};     // just over the bottom bar
constexpr Engine::Vector2 kUpgradeHintPos{0, 330};  // under the royal window's upgrade button
constexpr Engine::Vector2 kEquipHintPos{0, 500};
constexpr Engine::Vector2 kHintSize{800, 190};
constexpr Engine::Vector2 kLongHintSize{800, 250};
constexpr float kHintInset = 26;
constexpr float kHintFont = 40;
const Engine::Color kHintColor = Engine::Color::FromRgba8(74, 59, 46, 255);

// The window hand: its finger at the object's origin, the hand below it.
constexpr Engine::Vector2 kHandPicturePos{24, -84};
constexpr Engine::Vector2 kHandPictureSize{150, 150};
// The map hand: above the object it points down at.
constexpr Engine::Vector3 kMapHandPicturePos{0, 0.32f, 0};
constexpr Engine::Vector2 kMapHandSize{0.6f, 0.6f};

// The root is a zero-sized point, so placing it on a target puts the origin there, and the
// picture's own offset does the rest.
void BuildHand(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place({0.5f, 0.5f}, {0, 0}, {0, 0});
    Engine::Image* picture =
        UiBuilder::Picture(root, "Hand", "tutor/hand_up", {0.5f, 0.5f}, kHandPicturePos, kHandPictureSize);
    picture->raycastTarget = false;
}

// This hand lives in the world, not on a canvas, so it uses a SpriteRenderer with world-unit sizes
// and a sorting layer instead of a RectTransform and an Image.
void BuildMapHand(Engine::GameObject& root) {
    Engine::GameObject* picture = Engine::GameObject::Create("Hand", &root.transform());
    picture->transform().SetLocalPosition(kMapHandPicturePos);
    auto* sprite = picture->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "tutor/hand_down";
    sprite->size = kMapHandSize;
    sprite->SetSortingLayerName("WorldUI");
}

// Searches the rows in order and returns the first match. A missing table or name logs a warning
// and gives an empty text, so the level is still built.
std::string AuthoredText(Engine::GameDataBase& tables, const std::string& name) {
    if (tables.Has(kHintsTable)) {
        const Engine::GameDataTable& hints = tables.Table(kHintsTable);
        for (int r = 0; r < hints.RowCount(); ++r)
            if (hints.GetString(r, "Name") == name) return hints.GetString(r, "Text");
    }
    Engine::Log::Warning(std::string(kHintsTable) + ": no text for \"" + name + "\"");
    return {};
}

// A hint box: a light panel with one wrapped text; it never catches a tap.
Engine::GameObject* HintBox(Engine::GameObject& canvas, const char* name, Engine::Vector2 anchor, Engine::Vector2 pos,
                            Engine::Vector2 size, const std::string& text) {
    Engine::Image* back = UiBuilder::Picture(canvas, name, "tutor/hint", anchor, pos, size);
    back->raycastTarget = false;
    // The inset is taken off both sides: a box of 800 by 190 leaves 748 by 138 for the text, and
    // the long box of 800 by 250 leaves 748 by 198.
    Engine::TextLabel* label = UiBuilder::Label(back->gameObject(), "Text", text, kHintFont, {0.5f, 0.5f}, {0, 0},
                                                {size.x - 2 * kHintInset, size.y - 2 * kHintInset}, kHintColor);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->raycastTarget = false;
    // Hints start hidden; the returned object is what the controller holds to show them.
    back->gameObject().SetActive(false);
    return &back->gameObject();
}

void ConnectHeroWindows(Engine::GameObject& ui, TutorController& tutor) {
    auto* hooks = ui.GetComponent<HeroWindowHooks>();
    if (!hooks) return;
    // The hooks capture this reference instead of a raw pointer, and each checks it before the
    // call, so a hook without a live controller does nothing.
    const Engine::Ref<TutorController> self(&tutor);
    hooks->showHandItem = [self](Engine::Transform* anchor) {
        if (TutorController* t = self.Get()) t->ShowHandItem(anchor);
    };
    hooks->upgradeXp = [self](Engine::Transform* button) {
        if (TutorController* t = self.Get()) t->UpgradeXp(button);
    };
    hooks->upgradeClick = [self] {
        if (TutorController* t = self.Get()) t->UpgradeClick();
    };
    hooks->mergeClick = [self] {
        if (TutorController* t = self.Get()) t->MergeClick();
    };
    hooks->tutorHand = [self](Engine::Transform& parent) -> Engine::GameObject* {
        const TutorController* t = self.Get();
        // The only hook with a result: the window gets null when there is no controller to make a
        // hand, so its caller has to allow for that.
        return t ? t->NewHand(parent) : nullptr;
    };
}

}  // namespace

namespace TutorBuilder {

void RegisterTemplates(Engine::Runtime& runtime) {
    // The names are constants of TutorController, which keeps the registration and the controller
    // on the same keys.
    runtime.RegisterTemplate(TutorController::kHandTemplate, BuildHand);
    runtime.RegisterTemplate(TutorController::kMapHandTemplate, BuildMapHand);
}

TutorController* AddToLevel(Engine::GameObject& ui, Engine::GameDataBase& tables) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("TutorHints");
    Engine::RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<Engine::Canvas>()->sortingOrder = kHintCanvasOrder;
    auto* group = canvasObject->AddComponent<Engine::CanvasGroup>();
    // The canvas sorts above the level's windows, so the whole group must let taps through to the
    // buttons under the hints.
    group->interactable = group->blocksRaycasts = false;

    Engine::GameObject* object = Engine::GameObject::Create("TutorController");
    object->SetActive(false);  // wakes with its fields set
    auto* tutor = object->AddComponent<TutorController>();
    tutor->textUpgradeButton = HintBox(*canvasObject, "TextUpgradeButton", kBottom, kUpgradeHintPos, kHintSize,
                                       AuthoredText(tables, "UpgradeButton"));
    tutor->textFightButton =
        HintBox(*canvasObject, "TextFightButton", kTop, kTopHintPos, kHintSize, AuthoredText(tables, "FightButton"));
    tutor->textWaitButton = HintBox(*canvasObject, "TextWaitButton", kBottom, kWaitHintPos, kLongHintSize, "");
    tutor->textEquipButton = HintBox(*canvasObject, "TextEquipButton", kBottom, kEquipHintPos, kHintSize, "");
    tutor->hints = group;
    // The handler and the bottom bar are both optional. If the ui object lacks one, the matching
    // controller fields keep their defaults and the rest is still built.
    if (auto* host = ui.GetComponent<UIHandler>()) tutor->uiHandler = host;
    if (auto* bottom = ui.GetComponentInChildren<HPBottom>(true)) {
        tutor->handCastleButton = bottom->TutorCastle;
        tutor->handNewItem = bottom->TutorHero;
    }
    ConnectHeroWindows(ui, *tutor);
    // Comes last because activation wakes the controller, and by then its fields and the window
    // hooks must be in place.
    object->SetActive(true);
    return tutor;
}

}  // namespace TutorBuilder
