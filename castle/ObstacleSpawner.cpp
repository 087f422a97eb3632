/*
 * Counts down the work of clearing one obstacle and carries a crossing over the time the game is
 * away. Update lowers the timer and destroys the target unit when it runs out; a later Update
 * finds the target gone and calls Clear, which saves the record before the view hides the
 * obstacle. Pausing or quitting writes the crossing to the player prefs, and Start or Update later
 * takes the time away off the timer. The prefs have room for one crossing only, so Start compares
 * the stored name with its own before taking it up.
 */
#include "castle/ObstacleSpawner.h"

#include "battle/AiCountCollider.h"
#include "battle/DamageTaker.h"
#include "battle/DestroyHutView.h"
#include "battle/LevelBuilder.h"
#include "battle/MonsterView.h"
#include "castle/ObstacleView.h"
#include "castle/ShowDamage.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "heroes/TeamController.h"
#include "kit/SaturatingInt.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsMediatorManager.h"
#include "services/NotificationManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr const char* kEndTime = "ObstacleEndTime";
constexpr const char* kFighters = "ObstacleFighters";
constexpr const char* kSeconds = "ObstacleCurrentSeconds";
// A prefix rather than a whole key: FighterKey appends the slot number, so the first hero is
// stored under ObstacleFighter0.
constexpr const char* kFighter = "ObstacleFighter";
// The obstacle a stored crossing belongs to.
constexpr const char* kName = "ObstacleName";
// Caps the stored hero count when it is read back, so a wrong number in the prefs cannot speed up
// the work done while away.
constexpr int kMaxFighters = 3;

using Prefs = Engine::PlayerPrefs;

std::string FighterKey(int i) { return kFighter + std::to_string(i); }

// Seconds from a stored local time to now; 0 for a text that is no time. A
// stored number outside the clock's range counts as its nearest end, so the
// difference cannot overflow.
double SecondsSince(const std::string& ticksText) {
    const std::optional<int64_t> then = Engine::DeviceClock::ParseTicks(ticksText);
    if (!then) {
        Engine::Log::Warning("ObstacleEndTime is not a time: " + ticksText);
        return 0;
    }
    // Clamping comes before the minus sign because the smallest 64-bit number cannot be negated. A
    // stored time later than now gives a negative result, which callers have to treat as no time
    // passed.
    return static_cast<double>(Engine::AddSpans(Engine::DeviceClock::NowTicks(), -Engine::ClampTicks(*then))) /
           static_cast<double>(Engine::kTicksPerSecond);
}

}  // namespace

// Without a save the long time applies. The level is read on each call, so the bar in Update is
// measured against the current level's time.
float ObstacleSpawner::FullTime() {
    const Saver* saver = Game::Data::saver;
    return saver && saver->level == 0 ? kFirstLevelTime : kFullTime;
}

// No heroes also gives 1, so Update checks the count before it lets the timer run. Two heroes need
// 360 / 1.5 = 240 s, three need 360 / 3 = 120 s.
float ObstacleSpawner::Rate(int fighters) { return fighters == 2 ? 1.5f : fighters == 3 ? 3.f : 1.f; }

const std::string& ObstacleSpawner::Name() const {
    // Static because the method returns a reference, which would dangle if the fallback were a
    // local string.
    static const std::string none;
    const ObstacleView* view = obstacle.Get();
    return view ? view->Obstacle : none;
}

MonsterView* ObstacleSpawner::Target() const {
    Engine::GameObject* unit = _lastUnit.Get();
    return unit ? unit->GetComponent<MonsterView>() : nullptr;
}

// Counts the references that still lead to an object instead of taking the list's size, because
// heroes that have been destroyed can remain in the list as empty references.
int ObstacleSpawner::FighterCount() const {
    const MonsterView* target = Target();
    if (!target || !target->Fighters()) return 0;
    return static_cast<int>(std::count_if(target->Fighters()->begin(), target->Fighters()->end(),
                                          [](const Engine::Ref<Engine::GameObject>& h) { return h.Get(); }));
}

bool ObstacleSpawner::CanShow() const {
    const Engine::GameObject* path = pathAllowShow.Get();
    return !path || path->activeInHierarchy();
}

bool ObstacleSpawner::IsAllowed(const Engine::GameObject* unit) const {
    const MonsterView* target = Target();
    // A null unit is turned away first; otherwise it would match the empty reference of a
    // destroyed fighter.
    if (!target || !target->Fighters() || !unit) return false;
    return std::any_of(target->Fighters()->begin(), target->Fighters()->end(),
                       [unit](const Engine::Ref<Engine::GameObject>& h) { return h.Get() == unit; });
}

std::vector<HeroView*> ObstacleSpawner::GetActive() const {
    std::vector<HeroView*> heroes;
    const MonsterView* own = Target();
    if (!own || !SpawnPoint::instance) return heroes;
    for (HeroView* hero : SpawnPoint::instance->ActiveEnemies()) {
        if (!hero->gameObject().activeInHierarchy() || hero->CurrentHp() <= 0) continue;
        bool busy = false;
        for (const TeamController::MarkRef& m : TeamController::Marks()) {
            // A hero in this obstacle's own team stays free, so it can be sent here again. The
            // owner reference is tested before the mark is used, which skips entries whose target
            // no longer exists.
            if (!m.mark || !m.owner || m.mark == own || !m.mark->Fighters()) continue;
            for (const auto& f : *m.mark->Fighters()) busy = busy || f.Get() == &hero->gameObject();
        }
        if (!busy) heroes.push_back(hero);
    }
    return heroes;
}

// Replaces the field's default of 360 with the level's time; Start runs later and may overwrite it
// with what is left of a stored crossing.
void ObstacleSpawner::Awake() { timer = FullTime(); }

void ObstacleSpawner::Start() {
    if (!Prefs::HasKey(kEndTime) || !Prefs::HasKey(kFighters)) return;
    if (Prefs::GetString(kName) != Name()) {
        // Another obstacle's crossing: nothing to take up here.
        DeleteKeys();
        return;
    }
    const int left = Prefs::GetInt(kSeconds, 0);
    const double elapsed = SecondsSince(Prefs::GetString(kEndTime));
    const int n = std::clamp(Prefs::GetInt(kFighters, 0), 0, kMaxFighters);
    Engine::Log::Error("timerLeft " + std::to_string(left), "ObstacleSpawner");
    Engine::Log::Error("seconds " + std::to_string(static_cast<long long>(elapsed)), "ObstacleSpawner");
    // Work away goes at one per second per hero: 200 s left, two heroes and 60 s away leave 200 -
    // 60 * 2 = 80. A negative elapsed time counts as 0, so a device clock set back adds no work.
    const double rest = left - std::max(0.0, elapsed) * n;
    // These two keys go now so that Update does not take the same absence off a second time. The
    // fighter keys stay, because RestoreFighters reads them after its wait.
    Prefs::DeleteKey(kEndTime);
    Prefs::DeleteKey(kFighters);
    // The work was finished while away. The steps match those of Clear except for the first
    // level's reward, which is not paid on this path.
    if (rest <= 0) {
        if (Engine::GameObject* unit = _lastUnit.Get()) Engine::Object::Destroy(unit);
        if (Saver* saver = Game::Data::saver) saver->obstacles.emplace_back(Name());
        AnalyticsMediatorManager::Progress("tree");
        DeleteKeys();
        // Stops Update from finding the destroyed target and calling Clear, which would add a
        // second record.
        _cleared = true;
        if (ObstacleView* view = obstacle.Get()) view->RemoveObstacle();
        if (DestroyHutView* ruin = _destroyHutView.Get()) ruin->Destroy();
        return;
    }
    timer = static_cast<float>(rest);
    StartCoroutine(RestoreFighters(n));
}

Engine::Routine ObstacleSpawner::RestoreFighters(int count) {
    // Heroes are looked up after the wait, so those that spawn during it can still be sent.
    co_await Engine::WaitForSeconds{0.8f};
    const std::vector<HeroView*> active = GetActive();
    Engine::Log::Error("ff" + std::to_string(active.size()), "ObstacleSpawner");
    MonsterView* target = Target();
    const Saver* saver = Game::Data::saver;
    if (!target || !target->Fighters() || !saver) co_return;
    target->Fighters()->clear();
    for (int i = 0; i < static_cast<int>(active.size()) && i < count; ++i) {
        const int index = Prefs::GetInt(FighterKey(i), -1);
        // A slot without a key reads as -1, and an index past the end of the saved heroes is
        // skipped too, so stale prefs cannot reach outside the list.
        if (index < 0 || index >= static_cast<int>(saver->heroes.size())) continue;
        for (HeroView* hero : active)
            if (hero->UnitName == saver->heroes[static_cast<size_t>(index)].name) {
                target->Fighters()->emplace_back(&hero->gameObject());
                TeamController::SendToPatrol(hero->gameObject());
                break;
            }
    }
    // The mark is what makes GetActive of other obstacles see these heroes as busy. The check
    // keeps the target from being listed twice.
    if (!TeamController::InMarks(target))
        TeamController::Marks().push_back({target, Engine::Ref<Engine::Component>(target)});
}

void ObstacleSpawner::Update() {
    if (_cleared) return;
    // The missing target is the signal that the obstacle is done, whether the timer or something
    // else destroyed it.
    if (!_lastUnit.Get()) {
        Clear();
        return;
    }
    // Any factor above 1 ends the crossing outright, before the zone is checked, so the heroes
    // need not have arrived. With the timer at 0, Store no longer writes this crossing.
    if (mult > 1) {
        timer = 0;
        Engine::Object::Destroy(_lastUnit.Get());
        return;
    }
    const AiCountCollider* zone = aiCountCollider.Get();
    if (!zone || zone->countIn == 0) return;
    if (Prefs::HasKey(kEndTime) && Prefs::HasKey(kFighters)) {
        // Back from the background: the time away counts per stored fighter.
        const double elapsed = SecondsSince(Prefs::GetString(kEndTime));
        if (elapsed > 0) {
            // The time away counts per hero and not through Rate: two heroes take 120 off in 60 s
            // away, but 90 in 60 s of play.
            const double done = std::clamp(Prefs::GetInt(kFighters, 0), 0, kMaxFighters) * elapsed;
            timer -= static_cast<float>(done);
            Engine::Log::Error("seconds " + std::to_string(static_cast<long long>(done)), "ObstacleSpawner");
        }
        Prefs::DeleteKey(kEndTime);
        Prefs::DeleteKey(kFighters);
    }
    const int k = FighterCount();
    if (k > 0 && mult > 0) {
        const float r = Rate(k);
        timer -= r * Engine::Time::DeltaTime() * static_cast<float>(mult);
        // Turns the remaining work into seconds of waiting: 359.7 left with two heroes is 359.7 /
        // 1.5 = 239.8, cut to 239 and shown as 3m 59s.
        const int shown = std::max(0, static_cast<int>(timer / r / static_cast<float>(mult)));
        if (Engine::TextLabel* label = text.Get())
            label->SetText("<sprite=25>" + std::to_string(shown / 60) + "m " + std::to_string(shown % 60) + "s");
        if (Engine::Image* bar = fill.Get()) bar->SetFillAmount(std::max(0.f, timer) / FullTime());
    }
    if (timer <= 0) Engine::Object::Destroy(_lastUnit.Get());
}

void ObstacleSpawner::Clear() {
    // Set first, so that Update returns early from now on and the record is added once.
    _cleared = true;
    Saver* saver = Game::Data::saver;
    if (saver) saver->obstacles.emplace_back(Name());
    DeleteKeys();
    if (saver && saver->level == 0 && !LevelBuilder::IsBossLevel()) PayReward();
    AnalyticsMediatorManager::Progress("tree");
    // Has to follow the saving of the record, because RemoveObstacle does nothing for a name the
    // save does not hold.
    if (ObstacleView* view = obstacle.Get()) view->RemoveObstacle();
    if (DestroyHutView* ruin = _destroyHutView.Get()) ruin->Destroy();
}

void ObstacleSpawner::PayReward() {
    Saver* saver = Game::Data::saver;
    if (!saver) return;
    // Saturating, so an amount close to the largest int stops there and does not wrap to a
    // negative one. The popup's texts below repeat the amounts as literals and must be changed
    // together with the constants.
    saver->xp = WickerTools::SaturatingAdd(saver->xp, kFirstLevelMana);
    saver->UpdateUpgradeBool();
    if (UIHandler* host = Engine::Runtime::Current().FindObjectOfType<UIHandler>())
        host->CreateWindowNamed(
            "HWFeedback", std::make_shared<ObjectArray>(
                              ObjectArray{std::any(FeedbackType::CURRENCY_MANA_FEW),
                                          std::any(std::string("<sprite=\"icons_currency\" index=8> 900 Mana")),
                                          std::any(FeedbackType::CURRENCY_SOFT_MEDIUM),
                                          std::any(std::string("<sprite=\"icons_currency\" index=4> 100 Coins"))}));
    if (ShowDamage* show = ShowDamage::instance()) show->AddSoft(kFirstLevelCoins);
    AnalyticsMediatorManager::CurrencyGet("tree", kFirstLevelCoins, CurrencyType::other, saver->soft, "main");
}

void ObstacleSpawner::DeleteKeys() {
    for (const char* key : {kEndTime, kFighters, kSeconds, kName}) Prefs::DeleteKey(key);
    // Removes at least the first three slots even when one between them is missing, then goes on
    // for as long as the next number has a key.
    for (int i = 0; Prefs::HasKey(FighterKey(i)) || i < kMaxFighters; ++i) Prefs::DeleteKey(FighterKey(i));
}

void ObstacleSpawner::Store() {
    const MonsterView* target = Target();
    const int count = FighterCount();
    // With no hero at work or no work left, nothing is written, so a later start finds no crossing
    // to take up.
    if (_cleared || timer <= 0 || !target || count == 0) return;
    Engine::Log::Error("set ", "ObstacleSpawner");
    Prefs::SetString(kEndTime, std::to_string(Engine::DeviceClock::NowTicks()));
    Prefs::SetInt(kFighters, count);
    // The fraction is dropped: 199.7 is stored as 199.
    Prefs::SetInt(kSeconds, static_cast<int>(timer));
    Prefs::SetString(kName, Name());
    const Saver* saver = Game::Data::saver;
    int slot = 0;
    for (const auto& fighter : *target->Fighters()) {
        const Engine::GameObject* go = fighter.Get();
        const HeroView* hero = go ? go->GetComponent<HeroView>() : nullptr;
        if (!hero || !saver) continue;
        // Stores the hero's position in the save's list, not its name, so that order must stay the
        // same until RestoreFighters reads it.
        for (size_t i = 0; i < saver->heroes.size(); ++i)
            if (saver->heroes[i].name == hero->UnitName) {
                Prefs::SetInt(FighterKey(slot), static_cast<int>(i));
                break;
            }
        ++slot;
    }
    // Divides by the hero count because that is the pace while away: 200 s with two heroes gives
    // 100, plus 50 makes 150.
    if (NotificationManager* notifications = NotificationManager::Instance())
        notifications->CreateObstacleNotification(static_cast<int>(std::nearbyint(timer / static_cast<float>(count))) +
                                                  50);
}

void ObstacleSpawner::OnApplicationPause(bool paused) {
    // Coming back needs no work here; Update finds the stored keys and takes the time off.
    if (paused) Store();
}

void ObstacleSpawner::OnApplicationQuit() { Store(); }
