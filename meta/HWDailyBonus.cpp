/*
 * Runs the seven-day prize window from its opening arguments to its removal. Init turns the
 * arguments into a zero-based day, Show marks the cells around that day, and animation messages
 * bring the cells in and then unlock tapping. A tap goes through Take, which pays with GetPrize
 * and stores the day only if that succeeded. Closing comes separately, through the
 * OnClickItemsDaily event that Awake binds to Hide.
 */
#include "meta/HWDailyBonus.h"

#include "castle/BusinessManager.h"
#include "castle/CastleView.h"
#include "castle/ShowDamage.h"
#include "meta/DailyPrizesManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

namespace {

// The fallback covers a null list, a list that is too short and an entry that is not an int.
int IntArg(const ObjectArrayPtr& param, size_t i, int fallback) {
    if (param && param->size() > i)
        if (const int* v = std::any_cast<int>(&(*param)[i])) return *v;
    return fallback;
}

}  // namespace

void HWDailyBonus::Awake() {
    Widget::Awake();
    // Not modal: the reward popup of the taken prize opens over it.
    Dispatcher::OnClickItemsDaily += Dispatcher::NoArgHandler(this, &HWDailyBonus::Hide);
}

// The event outlives the window, so the handler has to go before the object does.
void HWDailyBonus::OnDestroy() { Dispatcher::OnClickItemsDaily -= Dispatcher::NoArgHandler(this, &HWDailyBonus::Hide); }

void HWDailyBonus::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    // The clamp keeps _currentDays within 0 to 6, so it can index the cells and prizes: day 9
    // becomes day 7 and index 6, and a missing day becomes day 1 and index 0.
    _dayNumber = std::clamp(IntArg(param, 0, 1), 1, DailyPrizesManager::kCycleDays);
    _currentDays = (_dayNumber - 1) % DailyPrizesManager::kCycleDays;
    _weekCount = std::max(0, IntArg(param, 1, 0));
    _year = IntArg(param, 2, 0);
    _dayOfYear = IntArg(param, 3, 0);
}

void HWDailyBonus::Show() {
    // Day 4 pays a share of the castle's next price; its cell shows what it would pay now.
    if (ItemsIconSprite.size() > 3) {
        const int coins = GetNextLevelUp(0.1f);
        ItemsIconSprite[3].rewardValue = std::to_string(coins);
        ItemsIconSprite[3].rewardCount = coins;
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        ItemDailyBonus* cell = _items[i].Get();
        if (!cell) continue;
        const int day = static_cast<int>(i);
        cell->Init(day < _currentDays    ? DailyBonusState::RECEIVED
                   : day == _currentDays ? DailyBonusState::AVAILABLE
                                         : DailyBonusState::LOCKED);
        if (i < ItemsIconSprite.size()) cell->SetCount(ItemsIconSprite[i].rewardCount);
    }
    Widget::HideHUD();
    Widget::Show();
}

void HWDailyBonus::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "AnimationItemsPlay") {
        if (const int* group = std::any_cast<int>(&arg)) AnimationItemsPlay(*group);
    } else if (name == "DelayClicked") {
        DelayClicked();
    }
}

// The group number comes from the animation, so one without a matching group is ignored instead of
// indexing past the list.
void HWDailyBonus::AnimationItemsPlay(int idGroup) {
    if (idGroup < 0 || static_cast<size_t>(idGroup) >= _groups.size()) return;
    Engine::GameObject* group = _groups[static_cast<size_t>(idGroup)].Get();
    if (!group) return;
    for (ItemDailyBonus* cell : group->GetComponentsInChildren<ItemDailyBonus>(true)) cell->AnimationEmergencePlay();
}

void HWDailyBonus::OnPointerClick(Engine::PointerEventData& /*e*/) { Take(); }

void HWDailyBonus::Take() {
    // _isClick stays false until the DelayClicked message, so taps during the opening are dropped;
    // _getPrize drops those after the first accepted one.
    if (!_isClick || _getPrize) return;
    for (const Engine::Ref<ItemDailyBonus>& ref : _items)
        if (ItemDailyBonus* cell = ref.Get(); cell && cell->State() == DailyBonusState::AVAILABLE) cell->OnClick();
    // Set before paying, so a failed payment is not retried by further taps in this window.
    _getPrize = true;
    if (!GetPrize()) return;  // nothing paid: the day stays open for the next check
    DailyPrizesManager::SaveDatePrize(_year, _dayOfYear, _dayNumber, _weekCount);
    // A prize is written at once, so a crash cannot pay it twice.
    Game::Data::Save();
}

bool HWDailyBonus::GetPrize() {
    ShowDamage* display = ShowDamage::instance();
    if (!display || static_cast<size_t>(_currentDays) >= ItemsIconSprite.size()) {
        Engine::Log::Error("Daily prizes: no reward display or no prize for day " + std::to_string(_currentDays + 1),
                           Name());
        return false;
    }
    // A reference into the window's own list: the values written below replace the authored ones
    // for as long as this window lives.
    OfferItem& d = ItemsIconSprite[static_cast<size_t>(_currentDays)];
    // Joins a random name and a grade suffix, for example "Sword2" and "|1" into "Sword2|1".
    auto randomItem = [this](const char* grade) {
        return items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))] + grade;
    };
    OfferItem second;
    OfferItem* extra = &second;
    // The cases are zero-based, so case 0 is day 1. Days 1, 3, 5 and 7 add a second reward; days
    // 2, 4 and 6 clear extra and pay one. In week 0, days 1 and 7 keep their authored item.
    switch (_currentDays) {
        case 0:
            if (_weekCount > 0) d.rewardValue = randomItem("|1");
            second = OfferItem(RouletteRewardType::hard, "3", 3);
            break;
        case 2: {
            const int coins = GetNextLevelUp(0.03f);
            second = OfferItem(RouletteRewardType::soft, std::to_string(coins), coins);
            break;
        }
        case 3: {
            const int coins = GetNextLevelUp(0.1f);
            d.rewardValue = std::to_string(coins);
            d.rewardCount = coins;
            extra = nullptr;
            break;
        }
        case 4:
            second = OfferItem(RouletteRewardType::hard, "10", 10);
            break;
        case 6:
            if (_weekCount > 0) d.rewardValue = randomItem("|3");
            second = OfferItem(RouletteRewardType::hard, "30", 30);
            break;
        default:
            extra = nullptr;
            break;
    }
    display->GetBonus(d, extra);
    return true;
}

// A missing saver counts as level 0 and a missing castle as price 0, which ends at the minimum.
// With p = 0.1 a price of 42000 gives 4200, while 3000 gives 300 and is raised to 500.
int HWDailyBonus::GetNextLevelUp(float p) {
    const Saver* saver = Game::Data::saver;
    const int level = saver ? saver->GetLevel("Castle") : 0;
    int price = 0;
    if (const CastleView* castle = CastleView::instance())
        if (const UpgradeCastle* def = castle->Get("Castle"); def && def->upgradeLevel)
            price = def->upgradeLevel->GetPrice(level);
    const float coins = std::nearbyint(static_cast<float>(price) * p);
    // Capped before the cast, because converting a float beyond the int range is undefined
    // behaviour.
    const int c = coins >= 2.0e9f ? 2'000'000'000 : static_cast<int>(coins);
    return std::max(c, 500);
}

void HWDailyBonus::Hide() {
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    const float length = Animator() ? Animator()->CurrentStateLength(0) : 0.f;
    // Ends 0.55 s before the animator's current state would: a 1 s state waits 0.45 s. A shorter
    // state, or no animator, gives a wait of 0 instead of a negative one.
    StartCoroutine(CloseAfter(std::max(0.f, length - kCloseLead)));
}

Engine::Routine HWDailyBonus::CloseAfter(float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    Dispatcher::OnClickItemsDaily -= Dispatcher::NoArgHandler(this, &HWDailyBonus::Hide);
    if (::UIHandler* host = UIHandler())
        if (auto* business = dynamic_cast<BusinessManager*>(host->BusinessManager())) business->Starting();
    Widget::ShowHUD();
    Engine::Object::Destroy(&gameObject());
}
