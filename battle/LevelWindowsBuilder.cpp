/*
 * Builds the start banner, the pause window and the end menus as trees of UI nodes. The first two
 * fill a root handed in as a template and attach a window component to it, while the end menu
 * makes its own root under the level UI. The pause and end buttons do not call a window: BusButton
 * makes them send their name on the string bus, so the listener there decides what happens.
 */
#include "battle/LevelWindowsBuilder.h"

#include "battle/HWPauseMenu.h"
#include "battle/HWStartLevel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/EventManager.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace LevelWindowsBuilder {

namespace {
// Positions count from the anchor given at the call. The banner and titles hang from the top
// middle, hence the negative heights; buttons count from the panel's centre. Resume and Restart
// are 190 apart and 150 high, which leaves a gap of 40.
constexpr Engine::Vector2 kBannerPos{0, -420};
constexpr Engine::Vector2 kBannerSize{640, 170};
constexpr float kBannerFont = 80;
constexpr Engine::Vector2 kPanelSize{800, 620};
constexpr float kTitleFont = 96;
constexpr Engine::Vector2 kTitlePos{0, -70};
constexpr Engine::Vector2 kTitleSize{700, 140};
constexpr Engine::Vector2 kButtonSize{520, 150};
constexpr Engine::Vector2 kResumePos{0, 0};
constexpr Engine::Vector2 kRestartPos{0, -190};
constexpr Engine::Vector2 kEndButtonPos{0, -90};

// A button that sends its name as "ButtonPressed" on the string bus.
void BusButton(Engine::GameObject& parent, const char* name, Engine::Vector2 pos, const char* sprite) {
    using namespace UiBuilder;
    // One name serves as the node's name, its label and the event's parameter, so changing the
    // visible text also changes what listeners receive.
    HButton* b = Button(parent, name, {sprite, "", "button_pressed", name, 64}, {0.5f, 0.5f}, pos, kButtonSize);
    b->SetLabel(name, HFontStyle::WHITE);
    Engine::GameObject* sender = &b->gameObject();
    // Copied into a string that the handler keeps, so the click does not depend on the caller's
    // pointer.
    const std::string param = name;
    if (b->_button)
        b->_button->onClick += Engine::Delegate<>::Owned(
            sender, [sender, param] { EventManager::TriggerEvent("ButtonPressed", sender, param); });
}
}  // namespace

void BuildStartLevel(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    auto* window = root.AddComponent<HWStartLevel>();
    // The banner is the close control; the rest of the screen stays playable.
    HButton* banner =
        Button(root, "Banner", {"map_banner", "", "map_banner", "", kBannerFont}, {0.5f, 1}, kBannerPos, kBannerSize);
    window->_levelCaption =
        Label(banner->gameObject(), "Caption", "Level 1", kBannerFont, {0.5f, 0.5f}, {0, 0}, kBannerSize);
    // The caption covers the whole banner, so it must let clicks through to the button beneath it.
    window->_levelCaption->raycastTarget = false;
    if (banner->_button) banner->_button->onClick += Engine::Delegate<>(window, &HWStartLevel::OnClose);
}

void BuildPauseMenu(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    root.AddComponent<HWPauseMenu>();
    // Made before the panel, so that the dimming lies behind it.
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel_dark");
    Label(*panel, "Title", "Pause", kTitleFont, {0.5f, 1}, kTitlePos, kTitleSize);
    // The buttons send their names on the string bus, where the battle input
    // takes "Resume" and "Restart".
    for (auto [name, pos, sprite] :
         {std::tuple{"Resume", kResumePos, "button_green"}, std::tuple{"Restart", kRestartPos, "button_blue"}})
        BusButton(*panel, name, pos, sprite);
}

Engine::GameObject* BuildEndMenu(Engine::GameObject& ui, const char* name, const char* title) {
    using namespace UiBuilder;
    Engine::GameObject* root = Fill(ui, name);
    root->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(*root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel_dark");
    Label(*panel, "Title", title, kTitleFont, {0.5f, 1}, kTitlePos, kTitleSize);
    BusButton(*panel, "Restart", kEndButtonPos, "button_blue");
    // Hidden once it is complete; the caller gets the root back to show it later.
    root->SetActive(false);
    return root;
}

}  // namespace LevelWindowsBuilder
