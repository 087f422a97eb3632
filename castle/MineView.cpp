/*
 * Fills a mine's store and loads its coins onto tax workers. A trigger contact puts a worker in
 * _waiting, Queue moves it on to _queue after a pause, Update gives coins to the front one, and
 * Trip sends it home after a second pause. _waiting covers the whole stretch from contact to
 * departure, so repeated contacts cannot queue a worker twice. Update changes the store through
 * SetStore, which keeps the shared map and the fill bar in step.
 */
#include "castle/MineView.h"

#include "battle/AiStatePatrol.h"
#include "battle/NavigationProvider.h"
#include "castle/CastleView.h"
#include "castle/TaxView.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <algorithm>

namespace {

constexpr float kStep = 1.5f;  // the wait before queueing and each step of the trip
constexpr int kBoostedCap = 100000000;

}  // namespace

int MineView::GenerateCoins() const { return CastleView::GetMoneyMine(mineType); }

int MineView::CoinsSafe() const { return CastleView::GetMoneyMineSafe(mineType); }

// The shared map is keyed by type, so two mines of one type would overwrite each other's entry. 20
// coins of a capacity of 100 show as 0.2.
void MineView::SetStore(int coins) {
    accumulatedCoins = coins;
    accumulatedCoinsOut[mineType] = coins;
    // An empty capacity shows an empty store.
    const int safe = CoinsSafe();
    if (Engine::Image* image = fill.Get())
        image->SetFillAmount(safe > 0 ? static_cast<float>(coins) / static_cast<float>(safe) : 0.0f);
}

void MineView::Start() {
    _canWork = true;
    accumulatedCoinsOut[mineType] = 0;
    if (Engine::Image* image = fill.Get()) image->SetFillAmount(0);
}

void MineView::Update() {
    const Saver* saver = Game::Data::saver;
    if (!saver || saver->savedSlots.empty()) return;
    if (_canWork) {
        _startTime += Engine::Time::DeltaTime();
        if (_startTime > _baseDuration) {
            // The cap applies to the whole sum, not just the new coins: a store of 260 left from a
            // boost drops to a capacity of 100 at the next unboosted cycle. The sum is 64-bit, so
            // it cannot overflow before it is capped.
            const int cap = CastleView::MineMult < 2 ? CoinsSafe() : kBoostedCap;
            const std::int64_t sum = std::int64_t{GenerateCoins()} + accumulatedCoins;
            SetStore(static_cast<int>(std::min<std::int64_t>(sum, cap)));
            // Time beyond the cycle's end is dropped, not carried over, and one frame completes at
            // most one cycle.
            _startTime = 0;
        }
    }
    while (!_queue.empty() && !_queue.front()) _queue.pop_front();
    // With an empty store the front worker keeps its place until a later cycle brings coins.
    if (accumulatedCoins > 0 && !_queue.empty()) {
        const int take = std::min(accumulatedCoins, TaxView::Capacity);
        SetStore(accumulatedCoins - take);
        Engine::Ref<TaxView> worker = _queue.front();
        _queue.pop_front();
        // Set before Trip's pause, so the purse already marks the worker as served while it still
        // stands in the trigger.
        worker->currentCouns = take;
        StartCoroutine(Trip(worker));
    }
}

void MineView::OnTriggerEnter2D(Engine::Collider2D& other) {
    auto* worker = other.gameObject().GetComponent<TaxView>();
    if (!worker) return;
    const auto* patrol = other.gameObject().GetComponent<AiStatePatrol>();
    if (!patrol || !patrol->IsNear()) return;
    // One visit at a time: a worker carrying coins or already at this mine is not queued again.
    if (worker->currentCouns > 0 || other.gameObject().CompareTag("Tax")) return;
    std::erase_if(_waiting, [](const Engine::Ref<TaxView>& w) { return !w; });
    if (std::any_of(_waiting.begin(), _waiting.end(), [&](const auto& w) { return w.Get() == worker; })) return;
    _waiting.emplace_back(worker);
    StartCoroutine(Queue(worker));
}

// A worker may reach its target while already inside the area.
void MineView::OnTriggerStay2D(Engine::Collider2D& other) { OnTriggerEnter2D(other); }

// The Ref is taken by value because the coroutine outlives the call, and it is tested again after
// the wait since the worker may be gone by then.
Engine::Routine MineView::Queue(Engine::Ref<TaxView> worker) {
    co_await Engine::WaitForSeconds{kStep};
    if (worker)
        _queue.push_back(worker);
    else
        std::erase_if(_waiting, [](const Engine::Ref<TaxView>& w) { return !w; });
}

Engine::Routine MineView::Trip(Engine::Ref<TaxView> worker) {
    co_await Engine::WaitForSeconds{kStep};
    // Releases the worker for its next visit; until it has paid in, its coins and tag keep it out.
    // Entries of destroyed workers go too.
    std::erase_if(_waiting, [&](const Engine::Ref<TaxView>& w) { return !w || w.Get() == worker.Get(); });
    if (!worker) co_return;
    Engine::GameObject& unit = worker->gameObject();
    if (auto* figure = unit.GetComponentInChildren<Engine::ArmatureComponent>(true)) figure->Play("fundraising");
    // Tagged before it walks, so the heal home takes its pay-in whenever it arrives.
    unit.SetTag("Tax");
    const NavigationProvider* nav = NavigationProvider::instance.Get();
    if (Engine::GameObject* home = nav ? nav->Home.Get() : nullptr) {
        if (auto* patrol = unit.GetComponent<AiStatePatrol>()) {
            patrol->destination = home;
            patrol->finished = false;
        }
        if (auto* agent = unit.GetComponentInChildren<Engine::NavMeshAgent>(true))
            agent->SetDestination(home->transform().position());
    }
}
