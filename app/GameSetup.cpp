#include "app/GameSetup.h"

#include "app/PlaceholderScene.h"

GameSetup MakeGameSetup() {
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& rt) { RegisterPlaceholderScene(rt); };
    setup.firstScene = "Placeholder";
    setup.draw = [](Engine::Runtime& rt, Engine::IRenderer& r) { DrawPlaceholders(rt, r); };
    return setup;
}
