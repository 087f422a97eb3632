#pragma once

#include "castle/IBuildingValues.h"
#include "castle/UpgradeCastle.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class GameDataBase;
}

// The castle model of one level scene (published as instance() when created).
// It holds the building definitions read from the tables, opens and upgrades
// buildings in the save, sums the bonuses of all built levels (each building
// counted up to the castle's level) and hands the sums to the heroes, the
// producers and the counters; it lists the offers and shows the scene's
// building objects. Every frame it also runs the castle's coin cycle (off on
// boss levels).
class CastleView : public Engine::Component {
public:
    using Offer = std::pair<const UpgradeCastle*, int>;

    Engine::Event<Engine::GameObject*> OnBuild;
    std::string _buildingAnimPref;  // template of the build effect
    std::map<std::string, int, std::less<>> upgradeValues;
    std::map<std::string, std::unique_ptr<IBuildingValues>, std::less<>> upgradeBuildingValues;
    std::vector<std::unique_ptr<UpgradeCastle>> ExcelUpgradeCastles;
    std::vector<UpgradeCastle> UpgradeCastles;  // authored looks of the scene's buildings
    float _reduceDuration = 0;
    int _bonusCoins = 0;
    int _bonusCoinsSafe = 0;
    int _advDmg = 0, _advHp = 0, _warDmg = 0, _warHp = 0, _arcDmg = 0, _arcHp = 0;
    std::vector<BlockedByObjects> _blockedByObjects;
    // The tables; the resource folder's when not set before Awake.
    Engine::GameDataBase* dataBase = nullptr;

    // The coin cycle's display.
    Engine::Ref<Engine::GameObject> _buildCastlePopUp;
    Engine::Ref<Engine::Image> _coinGenerator;
    Engine::Ref<Engine::GameObject> _timer, _coin;
    Engine::Ref<Engine::TextLabel> _coinAccumulated;
    Engine::Ref<Engine::GameObject> _fireFillMult;
    Engine::Sprite _spriteFillMult, _spriteFillNormal;
    int coinAccumulated = 0;
    float _startTime = 0;
    bool _canWork = false;
    int accumulatedCoins = 0;
    bool timer = false, coin = false;
    float coinGenerator = 0;

    static inline int MineMult = 1;
    static constexpr std::array<std::string_view, 6> UpgradeOnField = {"Copper",       "Gold",          "Silver",
                                                                       "HealingTower", "SourceOfPower", "WellOfLife"};
    static inline int moneyCMine = 0, moneyCMineSafe = 0, moneySMine = 0, moneySMineSafe = 0, moneyGMine = 0,
                      moneyGMineSafe = 0;
    static inline int bonusDmg = 0, bonusHp = 0;
    static inline int bonusPotionDmg = 0, bonusPotionHp = 0;  // percent
    static inline int manaMill = 0;
    // The hero limit last handed to the hero counter.
    static inline int heroLimit = 7;

    static CastleView* instance() { return s_instance.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The first definition with this id; nullptr when there is none.
    const UpgradeCastle* Get(std::string_view name) const;
    // Opens (level 0) or upgrades a building without paying. Refused, with a
    // log line, for an id without a definition or, once the formatters are
    // registered, without a formatter.
    bool Buy(const std::string& name);
    void BuildUpgrade(const UpgradeCastle& entry);
    void UpdateBonuses();
    // The offers: each building not on the field with the level it can be
    // bought at next, in table order, computed afresh.
    std::vector<Offer> GetUpgrades() const;
    void TryOpen();

    int GenerateCoins() const;
    float Duration() const { return 10.0f - _reduceDuration; }
    void ReduceDuration(bool on) { _reduceDuration = on ? 5.0f : 0.0f; }
    bool IsReduced() const { return _reduceDuration != 0; }
    int GenerateCoinsPerMinute() const;
    int CoinsSafe() const { return _bonusCoinsSafe; }
    const std::string& BuildingAnimPref() const { return _buildingAnimPref; }
    static int GetMoneyMine(std::string_view mineType);
    static int GetMoneyMineSafe(std::string_view mineType);
    void AnimateBuilding(Engine::GameObject* o);

    // The coin cycle.
    void ActivateTimer();
    void GetCoin();
    void UpdateBuildCastlePopUp();
    void BuildCastle();

private:
    void RegisterFormatters();
    void ApplyClassBonuses(int allPower, int allHp);
    void Payout(int coins);

    static inline Engine::Ref<CastleView> s_instance;
    bool _formattersRegistered = false;
};
