/*
 * Registers a scene that sets up one target and a canvas, and leaves the rest to a component on
 * the canvas object. Building fills that component's team and target references, and its Start
 * later spawns the saved heroes and opens the window. Start also reads two globals, the current
 * save and the spawn point instance, and skips spawning if either is absent.
 */
#include "scenes/TeamArena.h"

#include "battle/MonsterView.h"
#include "heroes/HeroCounter.h"
#include "heroes/HeroSceneObjects.h"
#include "heroes/SpawnPoint.h"
#include "heroes/TeamController.h"
#include "heroes/TeamTemplates.h"
#include "items/ItemCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "shell/ShellSceneObjects.h"

namespace {

constexpr int kArenaHeroes = 3;

// Puts the roster's first heroes on the field, then opens the team window
// over the target.
class TeamArenaStart : public Engine::Component {
public:
    Engine::Ref<TeamController> team;
    Engine::Ref<MonsterView> target;

    void Start() override {
        const Saver* saver = Game::Data::saver;
        if (SpawnPoint::instance && saver) {
            int spawned = 0;
            for (const HeroData& hero : saver->heroes) {
                // Consumed heroes are passed over without using up a place: with the first of five
                // consumed, the second to fourth are spawned and the fifth is skipped.
                if (hero.consumed || spawned == kArenaHeroes) continue;
                SpawnPoint::instance->Spawn(hero.name);
                ++spawned;
            }
        }
        if (team && target) team->Show(*target, false);
    }
};

void BuildTeamArena(Engine::Scene&) {
    AddShellSceneObjects();
    AddHeroSceneObjects(&ItemCatalogue::Shared().BonusProvider());
    auto* monster = Engine::GameObject::Create("Target")->AddComponent<MonsterView>();
    monster->unitName = "Target";
    Engine::GameObject* ui = Engine::GameObject::Create("UI");
    Engine::RectTransform::Of(*ui);
    ui->AddComponent<Engine::Canvas>();
    auto* start = ui->AddComponent<TeamArenaStart>();
    start->team = BuildTeamSection(*ui);
    start->target = monster;
}

}  // namespace

void RegisterTeamArena(Engine::Runtime& runtime) { runtime.RegisterScene("TeamArena", BuildTeamArena); }
