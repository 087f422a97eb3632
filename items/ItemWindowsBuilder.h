#pragma once

#include "platform/core/GameObject.h"
#include "shell/ui/HButton.h"
#include "shell/ui/UiBuilder.h"

#include <string>

// Builder helpers shared by the item window templates.
namespace ItemWindowsBuilder {

inline const Engine::Color kInk = Engine::Color::FromRgba8(0x3A, 0x2E, 0x24);

// A window root: full-screen, the window animator and a dimmed backdrop.
void Root(Engine::GameObject& root);
HButton* TextButton(Engine::GameObject& parent, const std::string& name, const std::string& caption, const char* sprite,
                    Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size);
HButton* CloseButton(Engine::GameObject& parent);
// A scrolled grid of item cells filling `area`; answers the cells' parent.
Engine::GameObject* CellGrid(Engine::GameObject& area);

void BuildInventory(Engine::GameObject& root);
void BuildItemInfo(Engine::GameObject& root);

}  // namespace ItemWindowsBuilder
