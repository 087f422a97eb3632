#include "app/GameSetup.h"

#include "app/PlaceholderScene.h"
#include "shell/StartupScenes.h"

GameSetup MakeGameSetup() {
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& rt) {
        RegisterStartupScenes(rt);
        RegisterPlaceholderScene(rt);
    };
    setup.firstScene = std::string(kPreloaderScene);
    setup.draw = [](Engine::Runtime& rt, Engine::IRenderer& r) { DrawPlaceholders(rt, r); };
    return setup;
}
