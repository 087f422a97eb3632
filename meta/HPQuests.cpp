/*
 * Fills the quests panel from the authored list, pays out claimed quests and opens the chest that
 * claims fill up. Populate matches each list entry it reaches to a record in the saver, creating
 * the record when there is none, and hands the row a callback into Claim. Claim pays through
 * GetReward, moves the chest bar and saves; OpenChest later spends the full bar. Update switches
 * between chest and timer and calls CheckComplete to refresh the shared AvailableQuests count.
 * Awake has to run first, since the payout methods use the wallet pointers it sets.
 */
#include "meta/HPQuests.h"

#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "kit/SaturatingInt.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/CompositeFormat.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/QuestCounters.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <optional>

using Engine::DeviceClock;

void HPQuests::Earn(QuestType questType, int amount) { QuestCounters::Earn(questType, amount); }

void HPQuests::Awake() {
    Widget::Awake();
    // Resolve has to come before the two copies, which GetReward and OpenChest later use without
    // looking the wallets up again.
    _wallets.Resolve();
    _coinsController = _wallets.coins;
    _gemsController = _wallets.gems;
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HPQuests::Hide);
    if (Engine::Button* b = _openChest.Get()) b->onClick += Engine::Delegate<>(this, &HPQuests::OpenChest);
    _daysInRowController = std::make_unique<DaysInRowController>();
    _daysInRowController->Report();
}

void HPQuests::Start() { Populate(); }

// Gives the record a function that computes its progress on demand. The functions capture nothing
// and look their source up at each call, so they hold no pointer to this panel or to a particular
// save. Those that read the saver give 0 when none is loaded.
void HPQuests::BindLiveValue(QuestSaverData& saved) const {
    switch (saved.questType) {
        case QuestType::TownHallLevel:
            saved.funcValue = [] { return Game::Data::saver ? Game::Data::saver->GetLevel("Castle") : 0; };
            break;
        case QuestType::HeroLevel:
            saved.funcValue = [] {
                const Saver* s = Game::Data::saver;
                // The empty check also guards front(), which seeds the maximum. The result is the
                // best stored level plus one: heroes at 2, 5 and 3 give 6.
                if (!s || s->heroes.empty()) return 0;
                int best = s->heroes.front().level;
                for (const HeroData& h : s->heroes) best = std::max(best, h.level);
                return best + 1;
            };
            break;
        case QuestType::Level:
            saved.funcValue = [] { return Game::Data::saver ? Game::Data::saver->level + 1 : 0; };
            break;
        case QuestType::DaysInRow:
            // Read from the store, so the record outlives the panel safely.
            saved.funcValue = [] { return DaysInRowController().CounterValue(); };
            break;
        case QuestType::HeroHouseLevel:
            saved.funcValue = [] { return Game::Data::saver ? Game::Data::saver->GetLevel("House") : 0; };
            break;
        case QuestType::TroopsCount:
            saved.funcValue = [] {
                const Saver* s = Game::Data::saver;
                // Consumed heroes can still be in the list, so its size would overcount: five
                // heroes with two consumed give 3.
                return s ? static_cast<int>(std::count_if(s->heroes.begin(), s->heroes.end(),
                                                          [](const HeroData& h) { return !h.consumed; }))
                         : 0;
            };
            break;
        default:
            saved.funcValue = nullptr;  // counted by Earn
            break;
    }
}

// Rebuilds the rows from scratch, which lets both Start and Show call it. Without a saver the
// panel is left empty.
void HPQuests::Populate() {
    if (Engine::GameObject* content = _content.Get())
        for (const auto& child : content->transform().Children()) {
            child->SetActive(false);
            Engine::Object::Destroy(child.get());
        }
    _rows.clear();
    Saver* saver = Game::Data::saver;
    if (!saver) return;
    for (QuestSaverData& saved : saver->questSaverData) BindLiveValue(saved);
    const int64_t now = DeviceClock::NowTicks();
    int shown = 0;
    // Walks the list in its authored order until five rows are built. A claimed quest whose day is
    // over is skipped without using a slot, so later entries move up.
    for (size_t i = 0; i < _questsData._itemsFortune.size() && shown < kMaxRows; ++i) {
        const QuestData& quest = _questsData._itemsFortune[i];
        std::vector<QuestSaverData>& saved = saver->questSaverData;
        // Kind and target value together identify a quest, so two list entries equal in both would
        // share one record.
        auto it = std::find_if(saved.begin(), saved.end(), [&](const QuestSaverData& s) {
            return s.questType == quest.GetQuestType() && s.questValue == quest.QuestValue();
        });
        if (it == saved.end()) {
            QuestSaverData created(quest.GetQuestType(), quest.QuestValue());
            BindLiveValue(created);
            saved.push_back(std::move(created));
            // push_back may move the vector's storage and invalidates `it`, so it is pointed at
            // the new last element.
            it = saved.end() - 1;
            AnalyticsMediatorManager::Quest(static_cast<int>(i) + 1, it->QuestId(),
                                            static_cast<int>(quest.GetQuestType()), "available");
        }
        const int64_t claimedOn = Engine::ClampTicks(DeviceClock::ParseTicks(it->firstShow).value_or(0));
        // Rounds the claim time down to its day and adds one day: a claim on day 10 at 15:00 gives
        // the start of day 11, and the row stays until then. A time that cannot be parsed counts
        // as tick 0, so that claimed quest is dropped at once.
        const int64_t claimDayEnd = (claimedOn / Engine::kTicksPerDay + 1) * Engine::kTicksPerDay;
        if (it->get && now >= claimDayEnd) continue;
        Engine::GameObject* content = _content.Get();
        Engine::GameObject* copy =
            content ? Engine::Runtime::Current().Instantiate(_prefabItemQuest, &content->transform()) : nullptr;
        ItemQuest* row = copy ? copy->GetComponent<ItemQuest>() : nullptr;
        if (!row) continue;
        // The row gets the record's index instead of its address, because a later pass can grow
        // the vector and move the records.
        row->Init(static_cast<int>(i), quest, static_cast<int>(it - saved.begin()),
                  [this](const QuestData& q) { Claim(q); });
        _rows.emplace_back(row);
        ++shown;
    }
    Sort();
}

std::vector<ItemQuest*> HPQuests::ItemQuests() const {
    std::vector<ItemQuest*> rows;
    for (const Engine::Ref<ItemQuest>& r : _rows)
        if (ItemQuest* row = r.Get(); row && row->gameObject().IsAlive()) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ItemQuest* a, const ItemQuest* b) { return a->GetSortValue() > b->GetSortValue(); });
    return rows;
}

void HPQuests::Sort() {
    // Moving the rows to the end one at a time, in sorted order, leaves them in that order: with
    // A, B, C the last move puts C at the bottom.
    for (ItemQuest* row : ItemQuests()) row->transform().SetAsLastSibling();
}

// Reached through the callback given to a row in Populate. The bar and the saved count advance by
// one step together, so the bar agrees with what Show later sets from the save.
void HPQuests::Claim(const QuestData& quest) {
    GetReward(quest.RewardType(), quest.RewardValue());
    if (StatusBar* bar = _statusBar.Get()) bar->AddValue();
    if (Saver* saver = Game::Data::saver)
        saver->questsCompleted = WickerTools::SaturatingAdd(saver->questsCompleted, 1);
    Sort();
    // A claim is written at once, so a crash cannot pay a quest twice.
    Game::Data::Save();
}

// The wallet is changed before the balance is reported and the popup opens. Reward types other
// than hard and soft pay nothing here.
void HPQuests::GetReward(RouletteRewardType type, int value) {
    const Saver* saver = Game::Data::saver;
    ::UIHandler* host = UIHandler();
    auto popup = [host](FeedbackType kind, std::string text) {
        if (host)
            host->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(ObjectArray{kind, std::move(text)}));
    };
    if (type == RouletteRewardType::hard) {
        _gemsController->Add(value);
        AnalyticsMediatorManager::CurrencyGet("Quests", value, CurrencyType::hard, saver ? saver->hard : 0, "main");
        popup(FeedbackType::CURRENCY_HARD_MEDIUM,
              Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=6> {0} Gems", value));
    } else if (type == RouletteRewardType::soft) {
        _coinsController->Add(value);
        AnalyticsMediatorManager::CurrencyGet("Quests", value, CurrencyType::other, saver ? saver->soft : 0, "main");
        popup(FeedbackType::CURRENCY_SOFT_MEDIUM,
              Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=4> {0} Coins", value));
    }
}

void HPQuests::OpenChest() {
    Saver* saver = Game::Data::saver;
    // Tested before anything is spent, so with an empty prize table the filled steps are kept.
    if (!saver || saver->questsCompleted < kChestSteps || _chestData._itemsFortune.empty()) return;
    // Reset to zero, not lowered by five: seven completed quests open one chest and leave no steps
    // over.
    saver->questsCompleted = 0;
    if (StatusBar* bar = _statusBar.Get()) bar->Init(kChestSteps, 0);
    const ItemFortuneData prize = HelperFramework::RandomByChance(_chestData._itemsFortune);
    ::UIHandler* host = UIHandler();
    auto popup = [host](FeedbackType kind, std::string text) {
        if (host)
            host->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(ObjectArray{kind, std::move(text)}));
    };
    switch (prize.GetRouletteRewardType()) {
        case RouletteRewardType::item:
            popup(FeedbackType::ITEM, prize.ValueUi());
            saver->inventoryAdd(prize.ValueUi());
            break;
        case RouletteRewardType::hard:
            popup(FeedbackType::CURRENCY_HARD_MEDIUM,
                  "<sprite=\"icons_currency\" index=6> " + prize.ValueUi() + " Gems");
            _gemsController->Add(prize.Value());
            AnalyticsMediatorManager::CurrencyGet("quest", prize.Value(), CurrencyType::hard, saver->hard, "main");
            break;
        case RouletteRewardType::soft:
            popup(FeedbackType::CURRENCY_SOFT_MEDIUM,
                  "<sprite=\"icons_currency\" index=4> " + prize.ValueUi() + " Coins");
            _coinsController->Add(prize.Value());
            AnalyticsMediatorManager::CurrencyGet("quest", prize.Value(), CurrencyType::other, saver->soft, "main");
            break;
        default:
            break;
    }
    Game::Data::Save();
}

std::string HPQuests::TimerText(int64_t localNowTicks) {
    // Rounds up to the next midnight and subtracts the present: at 22:30:15 this leaves 1h 29m
    // 45s. Exactly at midnight the next one is a whole day away, so the text reads 24h 0m 0s.
    const int64_t left = (localNowTicks / Engine::kTicksPerDay + 1) * Engine::kTicksPerDay - localNowTicks;
    const int64_t seconds = left / Engine::kTicksPerSecond;
    return Engine::CompositeFormat::Format("Next bonus chest in: {0}h {1}m {2}s", static_cast<int>(seconds / 3600),
                                           static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void HPQuests::Update() {
    const Saver* saver = Game::Data::saver;
    // Looks at the saved records, not the rows, so one unclaimed quest without a row still keeps
    // the chest group visible. Without a saver both tests fail and the timer shows.
    const bool open = saver && std::any_of(saver->questSaverData.begin(), saver->questSaverData.end(),
                                           [](const QuestSaverData& q) { return !q.get; });
    const bool chest = (saver && saver->questsCompleted > kChestSteps - 1) || open;
    if (Engine::GameObject* g = _chestGroup.Get()) g->SetActive(chest);
    if (Engine::GameObject* g = _timerGroup.Get()) g->SetActive(!chest);
    // The chest shows while quests are open; its button greys until the bar is full.
    if (Engine::Button* b = _openChest.Get()) b->SetInteractable(saver && saver->questsCompleted >= kChestSteps);
    if (!chest)
        if (Engine::TextLabel* t = _timerText.Get()) t->SetText(TimerText(DeviceClock::NowTicks()));
    CheckComplete();
}

void HPQuests::CheckComplete() {
    int available = 0;
    const std::vector<ItemQuest*> rows = ItemQuests();
    for (size_t i = 0; i < rows.size(); ++i) {
        ItemQuest* row = rows[i];
        if (!row->Completed()) continue;
        const QuestSaverData* saved = row->GetQuestSaverData();
        const std::string key = "Complete_" + (saved ? saved->QuestId() : std::string());
        // The key is kept in PlayerPrefs, so completion is reported once per quest id, not on each
        // update or after each restart.
        if (saved && !Engine::PlayerPrefs::HasKey(key)) {
            AnalyticsMediatorManager::Quest(static_cast<int>(i) + 1, saved->QuestId(),
                                            static_cast<int>(saved->questType), "complete");
            Engine::PlayerPrefs::SetInt(key, 1);
        }
        if (row->_state != 2) ++available;
    }
    AvailableQuests = available;
}

void HPQuests::Show() {
    transform().SetAsLastSibling();  // over the HUD built after the panel
    Widget::Show();
    Widget::HideHUD();
    if (Engine::GameObject* p = _panelContent.Get()) p->SetActive(true);
    _shown = true;
    if (::UIHandler* host = UIHandler()) host->IsShowPanelQuests = true;
    // Rebuilding at each opening drops claimed quests whose day has ended since the last one and
    // lets the next quests in.
    Populate();
    if (StatusBar* bar = _statusBar.Get())
        bar->Init(kChestSteps, Game::Data::saver ? Game::Data::saver->questsCompleted : 0);
}

void HPQuests::Hide() {
    // A repeated Hide must do nothing, or it would bring back a HUD that this panel is no longer
    // covering.
    if (!_shown) return;
    Widget::Hide();
    if (Engine::GameObject* p = _panelContent.Get()) p->SetActive(false);
    _shown = false;
    Widget::ShowHUD();
    if (::UIHandler* host = UIHandler()) host->IsShowPanelQuests = false;
}
