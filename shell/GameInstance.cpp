/*
 * Init hands over to Locale::StartUp, and ShowInter ignores its arguments.
 */
#include "shell/GameInstance.h"

#include "kit/Locale.h"

bool GameInstance::ShowInter(std::string_view, Engine::GameObject*, const std::function<void(bool)>&) { return true; }

void GameInstance::Init() { WickerTools::Locale::StartUp(); }
