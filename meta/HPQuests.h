#pragma once

#include "meta/DaysInRowController.h"
#include "meta/ItemFortuneData.h"
#include "meta/ItemQuest.h"
#include "meta/QuestsData.h"
#include "meta/SceneWallets.h"
#include "meta/StatusBar.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/QuestType.h"
#include "shell/ui/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class CoinsController;
class GemsController;

// The quests panel of a level scene: up to five rows of the authored quest
// list, each claimable for its coins or gems once its target is reached.
// Every claim fills one step of a five-step chest bar; a full bar opens a
// chest with one prize drawn from `_chestData`. Claimed rows stay to the end
// of their claim day, then the list's next quests take their places. With
// every listed quest claimed and the chest not ready, the time to midnight
// shows. Creating the panel counts the day for the days-in-row quests.
class HPQuests : public Widget {
public:
    static constexpr int kChestSteps = 5;
    static constexpr int kMaxRows = 5;

    std::string _prefabItemQuest;
    Engine::Ref<Engine::GameObject> _chestGroup, _timerGroup;
    Engine::Ref<Engine::TextLabel> _timerText;
    Engine::Ref<Engine::GameObject> _content;
    QuestsData _questsData;
    Engine::Ref<Engine::Button> _btnClose;
    Engine::Ref<StatusBar> _statusBar;
    Engine::Ref<Engine::Button> _openChest;
    std::unique_ptr<DaysInRowController> _daysInRowController;
    CoinsController* _coinsController = nullptr;
    GemsController* _gemsController = nullptr;
    WheelOfFortuneData _chestData;
    // Shown while the panel is open.
    Engine::Ref<Engine::GameObject> _panelContent;

    // Rows completed and not yet claimed, as last counted.
    static inline int AvailableQuests = 0;

    // Adds `amount` (may be negative) to every saved quest of that kind.
    static void Earn(QuestType questType, int amount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Show() override;
    using Widget::Show;
    void Hide() override;

    void Populate();
    void Sort();
    void Claim(const QuestData& quest);
    void GetReward(RouletteRewardType type, int value);
    void OpenChest();
    void CheckComplete();
    // The rows, highest sort value first (list order among equals); rows
    // already destroyed are left out.
    std::vector<ItemQuest*> ItemQuests() const;
    bool Shown() const { return _shown; }
    // "Next bonus chest in: {h}h {m}m {s}s" to the next local midnight.
    static std::string TimerText(int64_t localNowTicks);

private:
    void BindLiveValue(QuestSaverData& saved) const;

    SceneWallets _wallets;
    std::vector<Engine::Ref<ItemQuest>> _rows;
    bool _shown = false;
};
