#pragma once

#include "kit_extras/GACHA.h"
#include "kit_extras/LootBoxData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// The authored side of loot boxes: slot layout and opening limit, the box
// definitions and the draw tables.
struct LootBoxConfigSO {
    static constexpr std::string_view SUPPLY_BOX_PREFIX = LootBoxData::SUPPLY_BOX_PREFIX;
    LootBoxStoreData storeDataSettings;
    std::vector<LootBoxData> lootBoxes;
    GachaConfigSO GACHAData;

    // First definition with that id, ignoring letter case; none for an empty id.
    const LootBoxData* GetBox(std::string_view id) const;
};

// The player's loot-box slots: a box lands in a free slot as NEW, is made
// idle, opens over real (UTC) seconds under a limit on simultaneous
// openings, and is drawn when ready. Supply boxes ignore the limit, stay in
// their slot and restart after every opening. Every slot change is reported
// and saved under "LootBoxesSaveKey".
class LootBoxController : public Engine::Component {
public:
    static constexpr std::string_view SAVE_FILE_KEY = "LootBoxesSaveKey";
    using OnLootBoxUpdate = Engine::Event<const LootBoxStoreData&>;
    using OnLootBoxReward = Engine::Event<const LootBoxData&, int, const std::vector<Wicker::Item>&>;

    OnLootBoxUpdate e_onInitDone;
    OnLootBoxUpdate e_onUpdate;
    OnLootBoxReward e_onLootBoxOpenReward;

    const LootBoxConfigSO* data = nullptr;
    LootBoxStoreData playerBoxes;
    GACHA* gacha = nullptr;  // the draw component, on this object unless set

    void BeginPlay();
    void ToggleTickCoroutine(bool on);
    void BoxAction(int slot, int amount);
    int AddBox(std::string_view newBoxId);
    LootBoxData* GetMyBox(int slot);
    void SetIdle(int slot);
    void StartOpen(int slot);
    void SpeedUp(int slot, int seconds);
    void OpenSlot(int slot, bool multiBox);
    void OpenBox(const LootBoxData* box, int amount);
    void OpenMultiBox(const LootBoxData* box, int amount);
    void RemoveBoxFromSlot(int slot);
    int FreeSlotsAmount() const;
    int FreeSlotIndex() const;
    int OpeningBoxAmount(bool exceptSupply) const;
    bool OpeningLimitReached() const;
    void Save() const;
    static std::optional<LootBoxStoreData> Load();

    bool TickRunning() const { return static_cast<bool>(m_tickRoutine); }

    // The engine stops the timer with the component; its handle goes with it.
    void OnDisable() override { m_tickRoutine = {}; }

private:
    void InitPlayerBoxes();
    void UpdateStep();
    void BoxTimer(LootBoxData& box);
    Engine::Routine TickRoutine();
    GACHA* Gacha();

    Engine::RoutineHandle m_tickRoutine;
};

}  // namespace WickerTools
