/*
 * Sets up the castle's share of a level scene in two parts: container bindings for the wallets,
 * the castle model and the affordability tick, and the scene objects themselves. The bindings look
 * up the counters and the castle model in the scene, so those objects must exist by the time a
 * service is resolved. The authored tables below fill the castle model with its action texts and
 * opening rules.
 */
#include "castle/CastleSceneObjects.h"

#include "castle/CastleButton.h"
#include "castle/CastleHud.h"
#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "castle/ItemForgeGenerator.h"
#include "castle/ManaMillGenerator.h"
#include "castle/PickController.h"
#include "castle/ShowDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"

void InstallCastleBindings(Engine::DiContainer& container) {
    InstallWalletBindings(container);
    InstallCastleButtonBinding(container);
}

void InstallWalletBindings(Engine::DiContainer& container) {
    container.Bind<CoinsController>().FromMethod([](Engine::DiContainer&) {
        auto coins = std::make_unique<CoinsController>(Engine::Runtime::Current().FindObjectOfType<CoinsView>(true));
        coins->Set(coins->Value());  // the counter shows the saved amount from the start
        return coins;
    });
    container.Bind<GemsController>().FromMethod([](Engine::DiContainer&) {
        auto gems = std::make_unique<GemsController>(Engine::Runtime::Current().FindObjectOfType<GemsView>(true));
        // Writing the saved value back changes no amount but brings the gem counter up to date, as
        // for the coins.
        gems->Set(gems->Value());
        return gems;
    });
    container.Bind<PickController>().AsSingle();
    // The castle model is taken from the scene and not created here, so AddCastleSceneObjects has
    // to supply it.
    container.Bind<CastleView>().FromComponentInHierarchy().AsSingle();
}

void InstallCastleButtonBinding(Engine::DiContainer& container) {
    // Binding the interfaces as well makes the button known as a tickable, which is how the
    // container comes to call its Tick.
    container.BindInterfacesAndSelfTo<CastleButton>().AsSingle();
}

namespace {

// The building window's action block of the buildings that have one.
struct Action {
    const char* id;
    const char* text;
    const char* button;
    const char* image;
};
constexpr Action kActions[] = {
    {"Barracks", "Train adventurers into warriors.", "Train", "Warrior"},
    {"Archer", "Train adventurers into archers.", "Train", "Archer"},
    {"Forgery", "Merge three items into a better one.", "Forge", "hammer"},
};

// When a building is first offered: any one requirement met (a building at a
// 0-based level, or "level", the game level counted from 1). Buildings not
// listed are offered from the start.
struct Opening {
    const char* id;
    const char* building;
    int buildingLevel;
    int gameLevel;
};
constexpr Opening kOpenings[] = {
    {"Barracks", "Castle", 1, 2}, {"Forgery", "Castle", 1, 2}, {"Mill", "Castle", 2, 3},
    {"Archer", "Barracks", 2, 4}, {"Tax", "Castle", 3, 3},
};

// Adds one entry for each table row to the model's lists. The references into those lists are used
// only until the next entry is added, since growth may move the elements.
void AuthorCastle(CastleView& castle) {
    for (const Action& a : kActions) {
        UpgradeCastle& entry = castle.UpgradeCastles.emplace_back();
        entry.Name = a.id;
        entry.ActionText = a.text;
        entry.ActionButtonText = a.button;
        entry.ActionImage = a.image;
    }
    for (const Opening& o : kOpenings) {
        BlockedByObjects& blocked = castle._blockedByObjects.emplace_back(o.id, 0);
        // Both requirements go into one entry. The barracks open with the castle at level 1, its
        // second level, or once the game reaches level 2.
        blocked.blockedBy.emplace_back(o.building, o.buildingLevel);
        blocked.blockedBy.emplace_back("level", o.gameLevel);
    }
}

}  // namespace

void AddCastleSceneObjects(Engine::GameObject* canvas) {
    auto* castle = Engine::GameObject::Create("CastleView")->AddComponent<CastleView>();
    castle->_buildingAnimPref = "BuildEffect";
    AuthorCastle(*castle);
    // The screen pieces are optional: without a canvas the model and the producers are still made.
    if (canvas) AddCastleHud(*canvas, *castle);
    auto* show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
    // These names must match the ones given in RegisterCastleTemplates, or the display has no
    // template to find.
    show->_textPrefab = "DamageText";
    show->_coinsFlyPrefab = "CoinsFly";
    show->_flySprite = "FlyItem";
    Engine::GameObject::Create("ManaMillGenerator")->AddComponent<ManaMillGenerator>();
    Engine::GameObject::Create("ItemForgeGenerator")->AddComponent<ItemForgeGenerator>();
}
