/*
 * Supplies the pieces the castle windows are assembled from, makes the windows known to the game
 * and holds the table of building looks. A template builder makes a panel with its ribbon first,
 * then puts the title on that ribbon and adds stat boxes, a strip and a buy button. Registration
 * ties each builder to a template name, and the host's window list refers to the windows by those
 * same names.
 */
#include "castle/CastleWindows.h"

#include "castle/BuildingSkinsData.h"
#include "castle/CastleWindowsBuilder.h"
#include "items/ItemWindowsBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace CastleWindowsBuilder {

namespace {

constexpr Engine::Vector2 kRibbonSize{760, 130};
// Leaves 20 units free on either side of the ribbon and 10 above and below.
constexpr Engine::Vector2 kTitleSize{720, 110};
constexpr float kTitleFont = 56;
// Positive y goes up from the top edge, so the ribbon rises above the panel; contents placed below
// that edge use negative y.
constexpr float kRibbonY = 50;
constexpr float kCaptionFont = 40;
constexpr float kLineFont = 44;
constexpr float kLineHeight = 62;
constexpr float kCaptionHeight = 56;
constexpr float kPriceFont = 44;
constexpr float kButtonCaptionFont = 52;

}  // namespace

Engine::TextLabel* Heading(Engine::GameObject& parent, const std::string& text, Engine::Vector2 anchor,
                           Engine::Vector2 pos, Engine::Vector2 size, float font) {
    Engine::TextLabel* t = UiBuilder::Label(parent, "Title", text, font, anchor, pos, size);
    t->SetFont("Grobold SDF");
    t->SetFontMaterial("Grobold Atlas Material Black ShadowOutline");
    t->SetWordWrapping(false);
    t->raycastTarget = false;
    return t;
}

// Looks for a child called "Ribbon", so Panel must have run on the same object for the title to
// land there. Without one the title is centred on the object passed in, which lets a plain header
// node be used as well.
Engine::TextLabel* Title(Engine::GameObject& panel, const std::string& name) {
    Engine::Transform* ribbon = panel.transform().Find("Ribbon");
    Engine::TextLabel* title =
        Heading(ribbon ? ribbon->gameObject() : panel, "", {0.5f, 0.5f}, {0, 0}, kTitleSize, kTitleFont);
    // Heading names its label "Title"; the caller's name replaces that.
    title->gameObject().SetName(name);
    return title;
}

Engine::GameObject& Panel(Engine::GameObject& root, Engine::Vector2 size) {
    Engine::GameObject& panel =
        UiBuilder::Picture(root, "Panel", "window_background", {0.5f, 0.5f}, {0, 0}, size)->gameObject();
    UiBuilder::Picture(panel, "Ribbon", "item_ribbon_0", {0.5f, 1}, {0, kRibbonY}, kRibbonSize);
    return panel;
}

BuildingParamInfo* ParamInfo(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                             Engine::Vector2 anchor, Engine::Vector2 pos, float width, int slots) {
    // Caption, lines and a margin of 20: three slots give 56 + 3 x 62 + 20 = 262. Callers must
    // leave that much room below the position they pass.
    const float height = kCaptionHeight + kLineHeight * static_cast<float>(slots) + 20;
    auto* back = UiBuilder::Picture(parent, name, "stat_back", anchor, pos, {width, height});
    auto* info = back->gameObject().AddComponent<BuildingParamInfo>();
    UiBuilder::Label(back->gameObject(), "Caption", caption, kCaptionFont, {0.5f, 1}, {0, -6},
                     {width - 20, kCaptionHeight}, Engine::Color::FromRgba8(0xF2, 0xC2, 0x30));
    for (int k = 0; k < slots; ++k) {
        // Lines start 6 below the caption and step down by 62, so three of them sit at -62, -124
        // and -186. They begin empty and hidden, and stay so until one is filled and switched on.
        Engine::TextLabel* line = UiBuilder::Label(
            back->gameObject(), "Line" + std::to_string(k + 1), "", kLineFont, {0, 1},
            {24, -kCaptionHeight - 6 - kLineHeight * static_cast<float>(k)}, {width - 40, kLineHeight});
        line->SetAlignment(Engine::TextAlignment::Left);
        line->SetWordWrapping(false);
        line->gameObject().SetActive(false);
        info->paramTexts.emplace_back(line);
    }
    // The named fields refer to the first three entries of the list, so the list must be filled
    // first. With fewer slots the remaining fields stay unset, and a fourth line would be
    // reachable through the list alone.
    if (slots > 0) info->param1 = info->paramTexts[0];
    if (slots > 1) info->param2 = info->paramTexts[1];
    if (slots > 2) info->param3 = info->paramTexts[2];
    return info;
}

HButton* BuyButton(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                   Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size) {
    HButton* b =
        UiBuilder::Button(parent, name, {"button_green", "button_gray", "button_pressed", caption, kButtonCaptionFont},
                          anchor, pos, size);
    // Keeps the caption out of the lower 45 percent, 67.5 units on a button 150 high, where the
    // price goes. A button without a label skips this.
    if (auto* label = b->_label.Get()) Engine::RectTransform::Of(label->gameObject()).Stretch(0, size.y * 0.45f, 0, 0);
    b->SetLabel(caption, HFontStyle::WHITE);
    Engine::TextLabel* price =
        UiBuilder::Label(b->gameObject(), "Price", "", kPriceFont, {0.5f, 0}, {0, 8}, {size.x - 20, size.y * 0.5f});
    price->SetFont("Grobold SDF");
    price->SetFontMaterial("Grobold Atlas Material Black ShadowOutline");
    // The price lies over the button, so taps have to pass through it.
    price->raycastTarget = false;
    b->_price = price;
    return b;
}

Engine::Image* Strip(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size) {
    auto* strip = UiBuilder::Picture(parent, "Strip", "strip_dark", anchor, pos, size);
    // The strip is decoration behind the buy button and must not take taps.
    strip->raycastTarget = false;
    return strip;
}

}  // namespace CastleWindowsBuilder

// The names are lookup keys, so their spelling must match wherever they are used, odd as some are.
// A changed "UpgradeButton", for example, would no longer match the entry template named by the
// building list window.
void RegisterCastleWindows(Engine::Runtime& runtime) {
    using namespace CastleWindowsBuilder;
    runtime.RegisterTemplate("HWBuildingInfo", BuildBuildingInfo);
    runtime.RegisterTemplate("UpgradeButton", BuildUpgradeButton);
    runtime.RegisterTemplate("HWReBildingInfo", BuildReBuildingInfo);
    runtime.RegisterTemplate("HWKingdom", BuildKingdom);
    runtime.RegisterTemplate("HWRayalBuilding", BuildRayalBuilding);
    runtime.RegisterTemplate("HWBuildingSkins", BuildBuildingSkins);
    runtime.RegisterTemplate("ItemHWBuildingSkins", BuildSkinRow);
    runtime.RegisterTemplate("RoyalBuildEffect", BuildRoyalEffect);
}

// Adds only the five windows; the list rows and the build effect are registered as templates but
// are not windows. The search before each append keeps a repeated call from adding a name twice.
void AddCastleWindows(UIHandler& host) {
    for (const char* name : {"HWBuildingInfo", "HWReBildingInfo", "HWKingdom", "HWRayalBuilding", "HWBuildingSkins"})
        if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), name) == host._windowsPrefabs.end())
            host._windowsPrefabs.emplace_back(name);
}

const BuildingSkinsData& CastleBuildingSkins() {
    // Built by the lambda on the first call and kept until the program ends, so callers may hold
    // the returned reference.
    static const BuildingSkinsData skins = [] {
        struct Look {
            const char* id;
            const char* basic;
            const char* improved;
            const char* lux;
        };
        // The second and third looks triple the building's yield at most (the
        // skin index multiplies it by 1, 2 or 3).
        constexpr Look kLooks[] = {
            {"Castle", "", "A stone keep with banners: twice the castle's coins.",
             "A golden palace: three times the castle's coins."},
            {"Mill", "", "A windmill with painted sails: twice the mana.", "A crystal mill: three times the mana."},
            {"Forgery", "", "A forge with a bigger furnace.", "A royal forge of runes."},
            {"Tax", "", "A counting house: twice the tax workers' take.", "A treasury: three times their take."},
            {"House", "", "A timbered house.", "A manor with a garden."},
            {"Barracks", "", "Barracks with a training yard.", "A knights' hall."},
            {"Archer", "", "An archery with a tower.", "An elven archery."},
        };
        constexpr int kImprovedPrice = 100;
        constexpr int kLuxPrice = 300;
        BuildingSkinsData data;
        for (const Look& look : kLooks) {
            BuildingSkinsData::Building b;
            b.id = look.id;
            const std::string base = std::string("skins/") + look.id + "_";
            // Skin indices run from 0 while picture names count from 1: the castle's index 2 uses
            // "skins/Castle_3". The first look is free and has no description.
            b.skins.push_back({0, look.basic, base + "1", 0});
            b.skins.push_back({1, look.improved, base + "2", kImprovedPrice});
            b.skins.push_back({2, look.lux, base + "3", kLuxPrice});
            data._buildings.push_back(std::move(b));
        }
        return data;
    }();
    return skins;
}
