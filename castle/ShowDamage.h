#pragma once

#include "castle/OfferItem.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/IInjectable.h"
#include "shell/Dispatcher.h"

#include <string>

namespace Stowline {
class Item;
class ItemGroup;
}  // namespace Stowline
class CoinsController;
class GemsController;
class UIHandler;

// The scene's reward and damage display (published as instance() when
// created): floating damage numbers, flying coin counters, the reward popup
// for coins, gems and items, and two short-cuts into the coin and gem wallets.
// The wallets come from the scene's container (or are set before use).
class ShowDamage : public Engine::Component, public Engine::IInjectable {
public:
    Engine::Ref<UIHandler> _uiHandler;
    CoinsController* _coinsController = nullptr;
    GemsController* _gemsController = nullptr;
    std::string _textPrefab;      // template with a DamageText
    std::string _coinsFlyPrefab;  // template with a text label among its children
    std::string _flySprite;       // template with a sprite renderer and a FlyObjectPet
    // Where an item icon flies (the bottom bar sets its heroes button; an
    // interface element is reached at its on-screen centre) and the world
    // object its curve bends through (unset: the icon flies straight). With no
    // target on screen the icon spins where it was picked up until its flight ends.
    Engine::Ref<Engine::GameObject> _heroButton, _curvePosition;
    // The item assets; the catalogue's all-items group when not set.
    const Stowline::ItemGroup* _itemGroup = nullptr;

    static ShowDamage* instance() { return s_instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Inject(Engine::DiContainer& container) override;

    void AddSoft(int count);
    void AddHard(int count);
    // A damage number at the position.
    void Show(Engine::Vector3 position, float damage);
    // Pays and shows a killed monster's (showFeedback) or a tax worker's
    // reward: the item when one is given, else the coins.
    void ShowReward(Engine::Vector2 position, int reward, const std::string& itemReward, bool showFeedback);
    // Pays one or two reward entries and opens one popup for them; the entries'
    // display texts are overwritten with the amounts paid.
    void GetBonus(OfferItem& first, OfferItem* second);
    // The item asset named by an item string's name part; nullptr when none.
    const Stowline::Item* GetItem(const std::string& itemReward) const;
    // The item's picture flying from where it was picked up to the hero
    // button (FlyObjectPet); a template without the flight shows it there for
    // a second.
    void FlyObject(Engine::Vector3 position, const std::string& itemReward);

    // The reward popup by name, with its positional arguments; nullptr (logged
    // once) when the scene has no such window.
    Engine::GameObject* OpenFeedback(ObjectArray args);

private:
    // The popup pair of one entry, after paying it; empty for kinds not paid.
    ObjectArray Pay(OfferItem& entry);

    static inline Engine::Ref<ShowDamage> s_instance;
    bool _feedbackMissingReported = false;
};
