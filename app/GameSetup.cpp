#include "app/GameSetup.h"

#include "platform/render/WorldPass.h"
#include "platform/ui/UISystem.h"
#include "scenes/StartupScenes.h"

GameSetup MakeGameSetup() {
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& rt) { RegisterStartupScenes(rt); };
    setup.firstScene = std::string(kPreloaderScene);
    setup.draw = [](Engine::Runtime&, Engine::IRenderer& r) {
        Engine::WorldPass::Draw(r);
        Engine::UISystem::DrawAll(r);
    };
    return setup;
}
