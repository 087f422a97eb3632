#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/AnalyticsParams.h"
#include "services/FightRecord.h"

#include <cstdint>
#include <string>
#include <vector>

enum class CurrencyType { other = 0, hard = 1 };
enum class CurrencyName { Coins = 0, Gems = 1, Mana = 2 };

const char* ToString(CurrencyType type);
const char* ToString(CurrencyName name);

// The game's analytics vocabulary: one operation per game happening, each
// building its parameter table, adding the common keys (level, play time,
// session) and handing it to the analytics facade. The operations are static
// and work without an instance; the instance (one, kept across scene loads)
// sends the launch events when it starts and keeps the open fights so that
// an outcome is reported with the party that started it.
class AnalyticsMediatorManager : public Engine::Component {
public:
    struct FightData {
        int PartyCount = 0;
        std::string EnemyPower;
        std::string Team;
        std::string PartyPower;
        std::string MissionId;
        std::vector<Engine::Ref<Engine::GameObject>> Fighters;
    };

    // True once "session_start" was sent in this process.
    static inline bool launch = false;

    static AnalyticsMediatorManager* Instance() { return m_instance.Get(); }

    static void SpendHard(const std::string& itemName, int amount, CurrencyType currencyType,
                          const std::string& placement, int totalAfter);
    // Nothing is sent for the placement "Mine".
    static void CurrencyGet(const std::string& placement, int amount, CurrencyType currencyType, int totalAfter,
                            const std::string& placementType);
    static void CurrencyGet(const std::string& placement, int amount, CurrencyType currencyType,
                            CurrencyName currencyName, int totalAfter, const std::string& placementType);
    static void Quest(int questNumber, const std::string& questId, int questType, const std::string& status);
    static void Tutor(int step, const std::string& stepName);
    static void building_upgrade(const std::string& buildingName, const std::string& buildingLevel);
    static void item_get(const std::string& itemName, const std::string& itemRarity, const std::string& placement);
    static void item_upgrade(const std::string& itemName, const std::string& itemRarity);
    static void hero_upgrade(const std::string& heroClass, const std::string& heroLevel);
    static void hero_get(const std::string& heroClass, const std::string& placement);
    static void Progress(const std::string& name);
    static void level();
    static void BonusChest(int count);
    // Once per install.
    static void ContentEnd();
    static void RV_getNoAds(const std::string& placement);
    // The stored first-run local date in ticks; 0 (the minimum date) when absent.
    static std::int64_t GetStartDt();

    // Fights (need the instance; without one nothing is recorded or sent).
    static void StartFight(const FightTarget& target);
    static void ReportMonster(const std::string& missionId);
    static void ReportHero(const Engine::GameObject& hero);
    const std::vector<FightData>& OpenFights() const { return _fightDatas; }

    // The four common keys, added after the event's own when absent.
    static void AddCommonKeys(Engine::AnalyticsParams& params);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Send(const std::string& event, Engine::AnalyticsParams params);
    void Battle(const FightData& fight, const std::string& result);

    std::vector<FightData> _fightDatas;
    static inline Engine::Ref<AnalyticsMediatorManager> m_instance;
};
