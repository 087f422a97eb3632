/*
 * Builds the reward popup's object tree and registers the templates its icons are made from. Build
 * puts two layouts under one content node, a single reward and a pair, and hands their nodes to
 * the HWFeedback component, which is left to fill in the empty texts and glows. RegisterIcons
 * takes its picture names from the authored table, so a new row there gets its template without a
 * change here.
 */
#include "meta/FeedbackBuilder.h"

#include "meta/FeedbackData.h"
#include "meta/HWFeedback.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UiBuilder.h"

namespace FeedbackBuilder {

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kGlowPos{0, 150};
constexpr Engine::Vector2 kGlowSize{620, 620};
constexpr Engine::Vector2 kIconSize{300, 300};
constexpr Engine::Vector2 kDescriptionPos{0, -260};
constexpr Engine::Vector2 kDescriptionSize{960, 260};
constexpr float kDescriptionFont = 64;
constexpr float kPairX = 230;
constexpr Engine::Vector2 kPairGlowSize{440, 440};
constexpr Engine::Vector2 kPairDescriptionSize{470, 260};
constexpr float kPairDescriptionFont = 54;
constexpr Engine::Vector2 kPairIconsSize{900, 300};
constexpr Engine::Vector2 kHintPos{0, -700};
constexpr Engine::Vector2 kHintSize{800, 100};
constexpr float kHintFont = 52;
constexpr Engine::Color kHintColor{1, 1, 1, 0.8f};
constexpr Engine::Vector2 kItemPictureSize{220, 220};

// Starts empty and ignores raycasts, so the text doesn't catch a tap meant for something behind
// it.
Engine::TextLabel* Text(Engine::GameObject& parent, const char* name, Engine::Vector2 pos, Engine::Vector2 size,
                        float font) {
    Engine::TextLabel* label = UiBuilder::Label(parent, name, "", font, kCentre, pos, size);
    label->raycastTarget = false;
    return label;
}

Engine::Image* Glow(Engine::GameObject& parent, const char* name, Engine::Vector2 pos, Engine::Vector2 size) {
    Engine::Image* glow = UiBuilder::Picture(parent, name, "", kCentre, pos, size);
    glow->raycastTarget = false;
    return glow;
}

// Shared by the plain icons and the item icon. The image keeps its proportions inside the 300 by
// 300 box, so a picture that isn't square is not stretched.
void BuildIcon(Engine::GameObject& root, const Engine::Sprite& sprite) {
    Engine::RectTransform::Of(root).Place(kCentre, {0, 0}, kIconSize);
    auto* image = root.AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
}
}  // namespace

void Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    auto* popup = root.AddComponent<HWFeedback>();
    Engine::GameObject* content = Fill(root, "Content");
    popup->_content = content;
    popup->_bg = content->AddComponent<Engine::Image>();
    popup->_bg->SetSprite("overlay_dim");

    Engine::GameObject* single = Node(*content, "Single", kCentre, {0, 0}, {1080, 1920});
    popup->_glow = Glow(*single, "Glow", kGlowPos, kGlowSize);
    // The icon holder and the description hang under the content node and not under "Single", so
    // switching "Single" off leaves them as they are. The holder shares the glow's position, which
    // keeps the icon in the middle of the glow.
    popup->_parentIcon = Node(*content, "Icon", kCentre, kGlowPos, kIconSize);
    popup->_description = Text(*content, "Description", kDescriptionPos, kDescriptionSize, kDescriptionFont);

    Engine::GameObject* pair = Node(*content, "Pair", kCentre, {0, 0}, {1080, 1920});
    // The halves mirror each other at x -230 and 230. Their centres are 460 apart, so glows 440
    // wide leave a gap of 20.
    popup->_glowL = Glow(*pair, "GlowL", {-kPairX, kGlowPos.y}, kPairGlowSize);
    popup->_glowR = Glow(*pair, "GlowR", {kPairX, kGlowPos.y}, kPairGlowSize);
    popup->_descriptionDoubleL =
        Text(*pair, "DescriptionL", {-kPairX, kDescriptionPos.y}, kPairDescriptionSize, kPairDescriptionFont);
    popup->_descriptionDoubleR =
        Text(*pair, "DescriptionR", {kPairX, kDescriptionPos.y}, kPairDescriptionSize, kPairDescriptionFont);
    pair->SetActive(false);
    // The pair's icons have a holder of their own outside "Pair". Both start inactive, and a
    // double reward needs both switched on.
    Engine::GameObject* icons = Node(*content, "IconsPair", kCentre, kGlowPos, kPairIconsSize);
    popup->_parentIconDouble = icons;
    icons->SetActive(false);

    Engine::TextLabel* hint = Text(*content, "TapToContinue", kHintPos, kHintSize, kHintFont);
    hint->SetText("Tap to continue");
    hint->SetColor(kHintColor);
    popup->_tapToContinue = &hint->gameObject();
    // Sits 120 above the tap hint, at y -580.
    popup->_additionalText = Text(*content, "AdditionalText", {0, kHintPos.y + 120}, kHintSize, kHintFont);
    // Only the content is switched off; the root with the popup component and its animator stays
    // active.
    content->SetActive(false);
}

void RegisterIcons(Engine::Runtime& runtime) {
    // The builder function captures its sprite name by value, because it can run long after this
    // loop and its list are gone.
    for (const std::string& sprite : FeedbackData::IconSprites())
        runtime.RegisterTemplate(FeedbackData::IconTemplate(sprite),
                                 [sprite](Engine::GameObject& root) { BuildIcon(root, sprite); });
    // The item icon is one template for whatever item is won, so both of its images start without
    // a sprite. The inner picture is 220 wide in a 300 frame, which leaves a border of 40 of the
    // background on each side.
    runtime.RegisterTemplate(FeedbackData::kItemIcon, [](Engine::GameObject& root) {
        BuildIcon(root, "");
        Engine::Image* picture = UiBuilder::Picture(root, "Item", "", kCentre, {0, 0}, kItemPictureSize);
        picture->preserveAspect = true;
        picture->raycastTarget = false;
    });
}

}  // namespace FeedbackBuilder
