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
        gems->Set(gems->Value());
        return gems;
    });
    container.Bind<PickController>().AsSingle();
    container.Bind<CastleView>().FromComponentInHierarchy().AsSingle();
}

void InstallCastleButtonBinding(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CastleButton>().AsSingle();
}

void AddCastleSceneObjects(Engine::GameObject* canvas) {
    auto* castle = Engine::GameObject::Create("CastleView")->AddComponent<CastleView>();
    castle->_buildingAnimPref = "BuildEffect";
    if (canvas) AddCastleHud(*canvas, *castle);
    auto* show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
    show->_textPrefab = "DamageText";
    show->_coinsFlyPrefab = "CoinsFly";
    show->_flySprite = "FlyItem";
    Engine::GameObject::Create("ManaMillGenerator")->AddComponent<ManaMillGenerator>();
    Engine::GameObject::Create("ItemForgeGenerator")->AddComponent<ItemForgeGenerator>();
}
