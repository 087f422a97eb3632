#pragma once

#include "castle/BuildingParamInfo.h"
#include "platform/core/GameObject.h"
#include "shell/ui/HButton.h"
#include "shell/ui/UiBuilder.h"

#include <string>

// Builder helpers shared by the castle window templates.
namespace CastleWindowsBuilder {

inline const Engine::Color kInk = Engine::Color::FromRgba8(0x3A, 0x2E, 0x24);
inline const Engine::Color kLight = Engine::Color::FromRgba8(0xFF, 0xF6, 0xE0);

// A heading label in the game's outlined font, not a tap target.
Engine::TextLabel* Heading(Engine::GameObject& parent, const std::string& text, Engine::Vector2 anchor,
                           Engine::Vector2 pos, Engine::Vector2 size, float font);
// The panel's title on its ribbon.
Engine::TextLabel* Title(Engine::GameObject& panel, const std::string& name);
// A window panel centred on the screen, with its title ribbon.
Engine::GameObject& Panel(Engine::GameObject& root, Engine::Vector2 size);
// A stat widget of `slots` lines under a caption, `width` wide.
BuildingParamInfo* ParamInfo(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                             Engine::Vector2 anchor, Engine::Vector2 pos, float width, int slots);
// A buy button with a caption above and a price line below.
HButton* BuyButton(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                   Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size);
// A price strip (a picture behind the buy button).
Engine::Image* Strip(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size);

void BuildBuildingInfo(Engine::GameObject& root);
void BuildUpgradeButton(Engine::GameObject& root);
void BuildReBuildingInfo(Engine::GameObject& root);
void BuildKingdom(Engine::GameObject& root);
void BuildRayalBuilding(Engine::GameObject& root);
void BuildBuildingSkins(Engine::GameObject& root);
void BuildSkinRow(Engine::GameObject& root);
void BuildRoyalEffect(Engine::GameObject& root);

}  // namespace CastleWindowsBuilder
