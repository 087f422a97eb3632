#pragma once

#include "items/stowline/InventoryHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class HeadsList;
class HealthBar;
class HeroView;
class ItemBonusProvider;
struct HeroData;
namespace Stowline {
class Inventory;
class ItemGroup;
}  // namespace Stowline

// The older hero panel of the battle screen: a world tap on a hero shows its
// name, story, class, level, experience, stats with their item bonus and its
// worn items; any other tap hides it. Items moved onto or off the panel's
// equipment inventory while a hero is shown change the saved hero and the
// saved inventory. It starts hidden.
class ShowInfo : public Engine::Component {
public:
    using SwapArgs = Stowline::InventoryHandler::SwapItemsTrhuInvEventArgs;

    static inline Engine::Ref<ShowInfo> instance;

    Engine::Ref<Engine::TextLabel> unitName, unitDesc;
    Engine::Ref<Engine::Image> primaryIcon;
    Engine::Ref<Engine::TextLabel> xpText, lvlText;
    Engine::Ref<Engine::Image> secondaryIcon;
    Engine::Ref<Engine::TextLabel> classText, attr1, attr2;
    // The backgrounds behind attr1 and attr2.
    Engine::Ref<Engine::Image> attr1Back, attr2Back;
    Engine::Ref<HealthBar> healthBar;
    Engine::Event<> OnShow, OnItemMoved;
    // Equipment slots 0 weapon, 1 armor, 2 amulet.
    Engine::Ref<Stowline::Inventory> _inventory;
    // The inventory and amulet list the panel's layout made for it.
    std::shared_ptr<Stowline::Inventory> _ownedInventory;
    std::shared_ptr<Stowline::ItemGroup> _ownedGroup;
    const ItemBonusProvider* _bonusProvider = nullptr;
    std::array<Engine::Ref<Engine::GameObject>, 3> placeHolders;
    // The worn items' pictures, by equipment slot.
    std::array<Engine::Ref<Engine::Image>, 3> itemIcons;
    Engine::Sprite _green = "stat_back_bonus", _dark = "stat_back";
    std::vector<std::string> _names, _stories;
    Engine::Ref<HeadsList> _headsList;
    // Size of the hero figure (doubled for an archer).
    float figureScale = 200;

    void HideUnitInfo();
    void ShowUnitInfo(HeroView& hv);
    void UpdateBonus();
    void TryAdd(int index, const std::string& element);
    void UpdateHeadList();
    void Add(Stowline::InventoryHandler* sender, const SwapArgs& e);
    void UserClick(Engine::GameObject* obj, const std::string& param);

    HeroView* Shown() const { return _hv.Get(); }
    Engine::GameObject* Figure() const { return _armature.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    HeroData* Data() const;
    void Listen(bool on);
    void SetStat(Engine::TextLabel* label, Engine::Image* back, int total, int bonus);

    Engine::Ref<Engine::GameObject> _armature;
    Engine::Ref<HeroView> _hv;
    int _position = -1;  // the shown hero's place in the saved roster
    Engine::Ref<Stowline::InventoryHandler> _listening;
};
