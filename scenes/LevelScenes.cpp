/*
 * Builds each level of the game as a scene assembled in code. RegisterLevelScenes gives the
 * runtime the templates and windows, then one builder per level, which runs BuildLevel when that
 * scene is loaded. BuildLevel puts up the shell objects and the scene container first, then fills
 * the hook tables, then adds items, heroes, UI, castle and map. The hooks are how windows, forge
 * and victory code reach the wallets, the castle's bonuses and the heroes. Those that need the
 * container keep a Ref to it and look the wallet up at the time of the call.
 */
#include "scenes/LevelScenes.h"

#include "battle/BattleTemplates.h"
#include "battle/LevelWindows.h"
#include "battle/LevelWindowsBuilder.h"
#include "battle/UiManager.h"
#include "battle/VictoryController.h"
#include "battle/VictoryWindowBuilder.h"
#include "castle/BusinessManager.h"
#include "castle/CastleSceneObjects.h"
#include "castle/CastleTemplates.h"
#include "castle/CastleView.h"
#include "castle/CastleWindows.h"
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "castle/HPBottom.h"
#include "castle/HPBottomBuilder.h"
#include "castle/HPLevelInfo.h"
#include "castle/HPLevelInfoBuilder.h"
#include "castle/ObstacleTemplates.h"
#include "castle/TaxWorkerCounter.h"
#include "heroes/BossHeads.h"
#include "heroes/HeroSceneObjects.h"
#include "heroes/HeroTemplates.h"
#include "heroes/HeroView.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/HeroWindows.h"
#include "heroes/SpawnHeroSignal.h"
#include "heroes/SpawnPoint.h"
#include "heroes/TeamController.h"
#include "heroes/TrainingInfoBuilder.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemCatalogue.h"
#include "items/ItemForge.h"
#include "items/ItemWindows.h"
#include "meta/Bonus.h"
#include "meta/BonusWindowsBuilder.h"
#include "meta/HPBoosts.h"
#include "meta/MetaPanels.h"
#include "meta/MetaWindows.h"
#include "meta/ShopBuilder.h"
#include "meta/TicketBonusGameSpeed.h"
#include "meta/TutorBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/SceneContext.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelAudio.h"
#if WICKER_DEV_TOOLS
#include "scenes/DevTools.h"
#endif
#include "scenes/LevelTapHooks.h"
#include "scenes/LevelWorld.h"
#include "scenes/MonsterWindow.h"
#include "scenes/ShowDamageHooks.h"
#include "scenes/UpdateCoinsSignalInstaller.h"
#include "services/AdsManager.h"
#include "shell/EventManager.h"
#include "shell/LevelSceneName.h"
#include "shell/ShellSceneObjects.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/MenuBehaviours.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr Engine::Vector2 kPauseButtonPos{-30, -170};
constexpr Engine::Vector2 kPauseButtonSize{120, 120};

// The HUD's pause control: its button handler sends "Pause" on the string
// bus, where the battle input opens the pause window.
Engine::GameObject& AddPauseButton(Engine::GameObject& ui) {
    HButton* pause = UiBuilder::Button(ui, "Pause", {"button_pause", "", "button_pause", "", 52}, {1, 1},
                                       kPauseButtonPos, kPauseButtonSize);
    // The handler sits on the button's own object and is both the delegate's owner and the raw
    // pointer the lambda captures, so the two must stay together.
    auto* handler = pause->gameObject().AddComponent<ButtonHandler>();
    // Without a _button no click is wired, but the object is still returned for the level panel to
    // place.
    if (pause->_button)
        pause->_button->onClick += Engine::Delegate<>::Owned(handler, [handler] { handler->ButtonPressed("Pause"); });
    return pause->gameObject();
}

// The hero windows pay from the scene's wallets and respawn heroes through
// the scene's spawn signal.
void ConnectHeroWindows(Engine::GameObject& ui, Engine::SceneContext* context) {
    auto* hooks = ui.AddComponent<HeroWindowHooks>();
    const Engine::Ref<Engine::SceneContext> scene(context);
    // The wallet is resolved at each purchase and not here, because the scene is still being
    // assembled when this runs. A missing context, a missing wallet and a refused Spend all give
    // false, so the caller has one answer for "not paid".
    hooks->spendCoins = [scene](int amount) {
        Engine::SceneContext* c = scene.Get();
        CoinsController* coins = c ? c->Container().TryResolve<CoinsController>() : nullptr;
        return coins && coins->Spend(amount);
    };
    hooks->spendGems = [scene](int amount) {
        Engine::SceneContext* c = scene.Get();
        GemsController* gems = c ? c->Container().TryResolve<GemsController>() : nullptr;
        return gems && gems->Spend(amount);
    };
    // Unlike the two payments this has no result: with the context gone the request is dropped
    // without notice.
    hooks->spawnHero = [scene](const std::string& name) {
        if (Engine::SceneContext* c = scene.Get()) c->Container().Signals().Fire(SpawnHeroSignal{name});
    };
}

Engine::GameObject* BuildLevelUi(Engine::SceneContext* context) {
    Engine::GameObject* ui = Engine::GameObject::Create("UI");
    Engine::RectTransform::Of(*ui);
    // The canvas and the window host go on before anything else, since the calls below are handed
    // ui or host to build on.
    ui->AddComponent<Engine::Canvas>();
    auto* host = ui->AddComponent<UIHandler>();
    ui->AddComponent<BusinessManager>();
    // The manager is looked up on the calling handler's own object, so it has to be added to the
    // same object as UIHandler. Null tells the caller that no business was begun.
    UIHandler::Hooks().beginBusiness = [](UIHandler& h) -> Engine::Component* {
        auto* business = h.gameObject().GetComponent<BusinessManager>();
        if (business) business->Begin(h);
        return business;
    };
    ConnectHeroWindows(*ui, context);
    AddHeroWindows(*host);
    ObstacleTemplates::AddWindow(*host);
    AddItemWindows(*host);
    AddLevelWindows(*host);
    AddMonsterWindow(*host);
    AddCastleWindows(*host);
    AddMetaWindows(*host);
    VictoryWindowBuilder::Build(*ui);
    BuildHPBottom(*ui, *host);
    // The pause button is made while the arguments are evaluated, so it already exists when the
    // level panel takes it.
    HPLevelInfo* levelInfo = BuildHPLevelInfo(*ui, *host, AddPauseButton(*ui));
    if (Engine::GameObject* place = levelInfo ? levelInfo->_ticketBonusGameSpeed.Get() : nullptr)
        TicketBonusGameSpeed::Build(*place);
    BonusWindowsBuilder::BuildTickets(*ui, *host);
    BuildMetaPanels(*ui, *host);
    TrainingInfoBuilder::Place(*host);
    ObstacleTemplates::PlaceInfoPanel(*host);
#if WICKER_DEV_TOOLS
    // Developer keys C and I: the chest bonus without a ticket, and a gem popup.
    UIHandler::Hooks().devBonusChest = [](UIHandler& h) {
        // The arguments go by position; the empty std::any fills the second place so that the
        // array still has two entries.
        h.CreateWindowNamed("HWBonusChest",
                            std::make_shared<ObjectArray>(ObjectArray{std::make_shared<Bonus>(1), std::any()}));
    };
    UIHandler::Hooks().devFeedback = [](UIHandler& h) {
        h.CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(
                                              ObjectArray{FeedbackType::CURRENCY_HARD_MANY,
                                                          std::string("<sprite=\"icons_currency\" index=6> 45 Gems")}));
    };
#endif
    HPBoosts::Build(*ui, *host);
    ShopBuilder::BuildShop(*ui, *host);
#if WICKER_DEV_TOOLS
    PlaceDevTools();  // over every panel and window
#endif
    return ui;
}

// Item values carry the castle's bonuses; the forge pays with the scene's coin wallet.
void ConnectItemsToCastle(Engine::SceneContext* context) {
    // The totals are read on each call and not copied here, so a later change of the castle's
    // bonus counts at once.
    ItemBonusProvider::Hooks().bonusDmg = [] { return CastleView::bonusDmg; };
    ItemBonusProvider::Hooks().bonusHp = [] { return CastleView::bonusHp; };
    // False covers a lost scene and a missing wallet as well as too few coins, so the forge can
    // treat it simply as unpaid.
    ItemForge::Hooks().spendCoins = [scene = Engine::Ref<Engine::SceneContext>(context)](int amount) {
        Engine::SceneContext* c = scene.Get();
        CoinsController* coins = c ? c->Container().TryResolve<CoinsController>() : nullptr;
        return coins && coins->Spend(amount);
    };
}

// The end of the level freezes the heroes on the field, forgets the fight
// targets and drops the map's buildings from the save.
void ConnectVictory() {
    VictoryController::HookSet& hooks = VictoryController::Hooks();
    // With no spawn point published the list is empty, and there is nobody to freeze.
    hooks.activeHeroes = [] {
        std::vector<Engine::GameObject*> heroes;
        if (SpawnPoint* spawn = SpawnPoint::instance)
            for (HeroView* hero : spawn->ActiveEnemies()) heroes.push_back(&hero->gameObject());
        return heroes;
    };
    hooks.clearMarks = [] { TeamController::Marks().clear(); };
    hooks.isMapBuilding = [](std::string_view name) {
        return std::find(CastleView::UpgradeOnField.begin(), CastleView::UpgradeOnField.end(), name) !=
               CastleView::UpgradeOnField.end();
    };
}

// The tax workers come out of the hero factory at the castle gate and are
// counted under their own parent.
void AddTaxWorkers() {
    // Published when the scene starts; until then it is found.
    auto* factory = Engine::Runtime::Current().FindObjectOfType<SpawnPoint>(true);
    // BuildLevel calls this after the hero objects are added. If no factory is found, neither the
    // parent nor its counter is created.
    if (!factory) return;
    Engine::GameObject* workers = Engine::GameObject::Create("TaxWorkers");
    workers->AddComponent<TaxWorkerCounter>();
    factory->_taxPrefab = kTaxWorkerTemplate;
    // The parent is the object that carries the counter, so workers spawned under it are the
    // counter's own children.
    factory->_taxParent = workers;
}

// The order matters: the container comes before the hooks that refer to it, and the UI before the
// input object and castle that receive it. The number reaches only AddLevelWorld; everything else
// is built alike for all levels.
void BuildLevel(int number) {
    AddShellSceneObjects();
    AddKeptShellObjects();
    AddServicesSceneObjects();
    Engine::GameObject* contextObject = Engine::GameObject::Create("SceneContext");
    auto* context = contextObject->AddComponent<Engine::SceneContext>();
    auto* installer = contextObject->AddComponent<UpdateCoinsSignalInstaller>();
    installer->audioManager = AddLevelAudio();
    // The castle's music plays while the bottom panel shows the castle screen.
    installer->audioManager->hooks.kingdomShown = []() -> std::optional<bool> {
        // Asked at call time because the bottom panel is built later, in BuildLevelUi. True means
        // the castle screen, false another screen, and an empty value means there is no panel to
        // ask.
        if (const HPBottom* bottom = HPBottom::instance()) return bottom->IsKingdom();
        return std::nullopt;
    };
    // The installer is handed over only once its audioManager is set.
    context->AddInstaller(*installer);
    ConnectItemsToCastle(context);
    InstallLevelTapHooks();
    InstallShowDamageHooks();
    ConnectVictory();
    BossHeads::Connect();
    AddItemSceneObjects();
    // The heroes get a pointer to the shared catalogue's provider, not a copy, so it has to
    // outlive them.
    AddHeroSceneObjects(&ItemCatalogue::Shared().BonusProvider());
    AddTaxWorkers();
    Engine::GameObject* ui = BuildLevelUi(context);
    auto* input = Engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    input->levelUI = ui;
    input->defeatMenu = LevelWindowsBuilder::BuildEndMenu(*ui, "DefeatMenu", "Defeat");
    input->victoryMenu = LevelWindowsBuilder::BuildEndMenu(*ui, "VictoryMenu", "Victory");
    AddCastleSceneObjects(ui);
    AddLevelWorld(number);
    // The tutor comes last, when the windows, the castle and the map are in place.
    TutorBuilder::AddToLevel(*ui, LevelTables());
}

}  // namespace

void RegisterLevelScenes(Engine::Runtime& runtime) {
    RegisterItemTemplates(runtime);
    RegisterLevelWindows(runtime);
    RegisterMonsterWindow(runtime);
    RegisterHeroWindows(runtime);
    ObstacleTemplates::RegisterWindow(runtime);
    RegisterMetaWindows(runtime);
    TutorBuilder::RegisterTemplates(runtime);
    RegisterCastleTemplates(runtime);
    RegisterCastleWindows(runtime);
    RegisterBattleTemplates(runtime);
    RegisterLevelWorldTemplates(runtime);
    RegisterHeroTemplates(runtime);
    // Numbers start at 1 and include kLevelSceneCount. The lambda copies the number, so "Lvl3"
    // still calls BuildLevel(3) long after the loop has ended; a reference would dangle.
    for (int number = 1; number <= kLevelSceneCount; ++number)
        runtime.RegisterScene("Lvl" + std::to_string(number), [number](Engine::Scene&) { BuildLevel(number); });
}
