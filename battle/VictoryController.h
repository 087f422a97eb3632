#pragma once

#include "items/ItemReward.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemBonusProvider;
class UIHandler;

// The end of a won level, one per level scene (published as `instance`).
// The huts hand it the boss's item while they read their tables; the last
// boss kill starts the end: the HUD goes, the heroes celebrate, and 3.5 s
// later the reward window shows the boss item and a second item that a
// watched advert adds. Its continue control moves the save to the next
// level, writes it and opens the world map. From saved level 18 on the win
// only reports the end of the content.
class VictoryController : public Engine::Component {
public:
    static constexpr int kLastContentLevel = 18;
    static constexpr float kWindowDelay = 3.5f;
    static constexpr float kCellSize = 233;
    static constexpr const char* kAdvertPlacement = "victory_item";

    static inline Engine::Ref<VictoryController> instance;

    Engine::Ref<Engine::GameObject> window;
    // Unset until SetItem runs; an unknown boss item leaves it empty.
    std::optional<std::vector<ItemReward>> items;
    ItemReward adsReward;
    Engine::Ref<Engine::Image> imageAdsReward;
    Engine::Ref<Engine::GameObject> itemsParent;
    // The window's item part, shown when there is an item to show, else the other.
    Engine::Ref<Engine::GameObject> rewardsGroup, noRewardsGroup;
    // The advert control; switched off once the bonus is paid.
    Engine::Ref<Engine::GameObject> advertButton;
    std::vector<std::string> _list;
    std::vector<std::vector<std::string>> _listCat;
    // The item table; the shared catalogue's when not set.
    ItemBonusProvider* bonusProvider = nullptr;

    // What the end of the level needs of the heroes and the castle, filled
    // by them; an empty hook gives no hero, clears nothing, names no building.
    struct HookSet {
        // The player's heroes on the field.
        std::function<std::vector<Engine::GameObject*>()> activeHeroes;
        // Forgets the targets that held fight teams.
        std::function<void()> clearMarks;
        // A building slot that belongs to the level map, not the castle.
        std::function<bool(std::string_view slotName)> isMapBuilding;
    };
    static HookSet& Hooks();

    VictoryController();

    void SetItem(const std::string& itemName);
    // The end of the level; a second call does nothing.
    void ShowEndWindow();
    // The second item joins the saved inventory, once per win.
    void AddBonus();
    // Asks for the rewarded advert that pays AddBonus.
    void PlayBonusAdvert();
    // Leaves the level for the world map; once.
    void Next();
    void ItemClick(const std::string& itemString);

    bool Ended() const { return _ended; }
    bool BonusPaid() const { return _bonusPaid; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine EndLevel();
    Engine::Routine ShowMapAnim();
    ItemBonusProvider& Provider() const;
    std::optional<ItemReward> Reward(std::string_view name, int grade) const;
    void FreezeHeroes();
    // A button on the object that opens the item card of that item string.
    void Bind(Engine::GameObject& clickable, const std::string& itemString);

    Engine::Ref<::UIHandler> _uiHandler;
    bool _ended = false;
    bool _bonusPaid = false;
    bool _leaving = false;
};
