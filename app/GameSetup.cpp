/*
 * Builds the GameSetup value that RunGame consumes. Nothing is registered or drawn here: the two
 * lambdas run later, registerContent once before the first scene loads and draw for each painted
 * picture.
 */
#include "app/GameSetup.h"

#include "platform/render/WorldPass.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/samples/TestWorld.h"
#include "scenes/BattleArena.h"
#include "scenes/LevelScenes.h"
#include "scenes/StartupScenes.h"
#include "scenes/TeamArena.h"
#include "scenes/TowerDefenceScene.h"

GameSetup MakeGameSetup() {
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& rt) {
        RegisterStartupScenes(rt);
        RegisterLevelScenes(rt);
        Engine::TestWorld::Register(rt);
        RegisterBattleArena(rt);
        RegisterTeamArena(rt);
        RegisterTowerDefenceScene(rt);
    };
    setup.firstScene = std::string(kPreloaderScene);
    // The world goes first so that the interface is painted over it.
    setup.draw = [](Engine::Runtime&, Engine::IRenderer& r) {
        Engine::WorldPass::Draw(r);
        Engine::UISystem::DrawAll(r);
    };
    return setup;
}
