/*
 * Polls the save each frame and, while the economy allows it, runs one counter that drives both
 * the bar and the next spawn. Update calls TryToSpawn once the counter reaches the cooldown and no
 * unit is left, and Spawn creates the unit and stores it in _lastUnit. That reference turns empty
 * when the unit is destroyed, and hasUnit remembers that there was one, so the loss is noticed
 * once.
 */
#include "battle/AssasinSpawner.h"

#include "battle/AiAssasinStatePatrol.h"
#include "battle/Attack.h"
#include "battle/DamageTaker.h"
#include "battle/MonsterView.h"
#include "battle/PositionProvider.h"
#include "battle/Waypoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "shell/GameData.h"

#include <algorithm>

namespace {

// Leaves the caller's default in place when an array is short or empty. The sign is checked before
// the cast, because a negative index would turn into a huge size_t.
template <class T>
T Entry(const std::vector<T>& values, int index, T fallback) {
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : fallback;
}

bool Has(const std::vector<std::string>& list, const char* name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool AssasinSpawner::Works() {
    const Saver* saver = Game::Data::saver;
    if (!saver) return false;
    const bool tax = std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                 [](const SavedSlot& slot) { return slot.name == "Tax"; });
    return tax && (Has(saver->rebuilded, "Copper") || Has(saver->rebuilded, "Silver") || Has(saver->rebuilded, "Gold"));
}

bool AssasinSpawner::Marked() const {
    const Engine::GameObject* unit = _lastUnit.Get();
    const MonsterView* view = unit ? unit->GetComponent<MonsterView>() : nullptr;
    return view && view->Mark();
}

void AssasinSpawner::ShowFrame(bool shown) {
    if (Engine::Image* bar = fill.Get())
        if (Engine::Transform* frame = bar->transform().parent()) frame->gameObject().SetActive(shown);
}

void AssasinSpawner::Update() {
    if (!Works()) {
        ShowFrame(false);
        // Returning before the counter grows freezes the wait, which resumes where it stopped.
        return;
    }
    cooldownCounter += Engine::Time::DeltaTime();
    ShowFrame(true);
    // At 2.5 s of a 10 s cooldown the bar is a quarter full. A cooldown of zero skips the division
    // and shows it full.
    if (Engine::Image* bar = fill.Get())
        bar->SetFillAmount(cooldown > 0 ? std::min(1.f, cooldownCounter / cooldown) : 1.f);
    // The wait starts when the assassin is gone, however long it lived.
    if (!_lastUnit && hasUnit) {
        // The counter also ran while the unit lived, so without this reset a long-lived assassin
        // would be replaced at once.
        cooldownCounter = 0;
        hasUnit = false;
    }
    if (cooldownCounter >= cooldown && !_lastUnit) {
        if (TryToSpawn()) {
            hasUnit = true;
            cooldownCounter = 0;
        } else {
            // A refused spawn holds the counter at the cooldown, so the bar stays full and the
            // next frame tries again.
            cooldownCounter = cooldown;
        }
    }
}

bool AssasinSpawner::TryToSpawn() {
    Waypoint* first = _positions.empty() ? nullptr : _positions.front().Get();
    Engine::GameObject* from = spawnPoint.Get();
    if (template_.empty() || !first || !from || !Engine::Runtime::Current().HasTemplate(template_)) return false;
    Spawn(from->transform(), first->transform());
    return _lastUnit.IsValid();
}

void AssasinSpawner::Spawn(Engine::Transform& position, Engine::Transform&) {
    Engine::GameObject* unit = Engine::Runtime::Current().Instantiate(template_, position.position());
    if (!unit) return;
    unit->transform().SetRotation(position.rotation());
    if (auto* taker = unit->GetComponentInChildren<DamageTaker>(true)) {
        taker->coinsReward = Entry(reward, countSpawned, 0);
        taker->itemReward = Entry(items, countSpawned, std::string());
        // Maximum and current health get the same value, so the unit starts unhurt; without an
        // entry it keeps its template's hitpoints.
        const int hitPoints = Entry(hp, countSpawned, taker->hitpoints);
        taker->SetMaxHp(hitPoints);
        taker->SetCurrentHp(hitPoints);
    }
    if (Attack* hit = Attack::Of(*unit)) hit->damage = Entry(attack, countSpawned, hit->damage);
    _lastUnit = unit;
    if (auto* walk = unit->GetComponentInChildren<AiAssasinStatePatrol>(true)) walk->_positionProvider = posProvider;
}
