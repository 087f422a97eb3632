#include "battle/TowerDefence.h"

#include "battle/DamageTaker.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "shell/AudioManager.h"
#include "shell/EventManager.h"

#include <cmath>

namespace {

Engine::GameObject* FirstWithTag(std::string_view tag) {
    const std::vector<Engine::GameObject*> found = Engine::GameObject::FindGameObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

// ---- Spells ----

void AirStrike::OnEnable() {
    EventManager::StartListening("UserClick", EventListener(this, &AirStrike::UserClick));
    EventManager::StartListening("UserUiClick", EventListener(this, &AirStrike::UserUiClick));
}

void AirStrike::OnDisable() {
    EventManager::StopListening("UserClick", EventListener(this, &AirStrike::UserClick));
    EventManager::StopListening("UserUiClick", EventListener(this, &AirStrike::UserUiClick));
}

void AirStrike::OnDestroy() {
    if (myState == MyState::WaitForClick) EventManager::TriggerEvent("ActionCancel", &gameObject(), "");
}

void AirStrike::UserClick(Engine::GameObject* obj, const std::string& /*param*/) {
    // The tap's world point through the main camera; without one, the tapped object's place.
    Engine::Vector2 point = obj ? Engine::Vector2(obj->transform().position()) : Engine::Vector2{};
    if (Engine::Camera* camera = Engine::Camera::main()) {
        const auto p = camera->WindowToWorld({Engine::Input::releasePosition().x, Engine::Input::releasePosition().y});
        point = {p.x, p.y};
    }
    Place(obj, point);
}

void AirStrike::UserUiClick(Engine::GameObject* /*obj*/, const std::string& /*param*/) {
    if (myState == MyState::WaitForClick) Engine::Object::Destroy(&gameObject());
}

void AirStrike::Place(Engine::GameObject* obj, Engine::Vector2 point) {
    if (myState != MyState::WaitForClick) return;
    if (obj && obj->CompareTag("Tower")) {
        Engine::Object::Destroy(&gameObject());
        return;
    }
    transform().SetPosition({point.x, point.y, 0});
    if (!effectPrefab.empty())
        if (Engine::GameObject* fx = Engine::Runtime::Current().Instantiate(effectPrefab, transform().position()))
            Engine::Object::Destroy(fx, effectDuration);
    EventManager::TriggerEvent("ActionStart", &gameObject(), "");
    myState = MyState::WaitForFX;
    StartCoroutine(Damage());
}

Engine::Routine AirStrike::Damage() {
    for (const float delay : delaysBeforeDamage) {
        co_await Engine::WaitForSeconds{delay};
        const Engine::Vector2 centre(transform().position());
        for (Engine::Collider2D* c : Engine::Physics2D::OverlapCircleAll(centre, radius)) {
            Engine::GameObject& hit = c->gameObject();
            if (!hit.CompareTag("Enemy") && !hit.CompareTag("FlyingEnemy")) continue;
            if (auto* taker = hit.GetComponent<DamageTaker>()) taker->TakeDamage(damage);
        }
        if (AudioManager* audio = AudioManager::instance.Get(); audio && sfx) audio->PlaySound(sfx);
    }
    Engine::Object::Destroy(&gameObject());
}

void UserActionIcon::Start() { StopCooldown(); }

void UserActionIcon::OnEnable() {
    EventManager::StartListening("UserUiClick", EventListener(this, &UserActionIcon::UserUiClick));
    EventManager::StartListening("ActionStart", EventListener(this, &UserActionIcon::ActionStart));
    EventManager::StartListening("ActionCancel", EventListener(this, &UserActionIcon::ActionCancel));
}

void UserActionIcon::OnDisable() {
    EventManager::StopListening("UserUiClick", EventListener(this, &UserActionIcon::UserUiClick));
    EventManager::StopListening("ActionStart", EventListener(this, &UserActionIcon::ActionStart));
    EventManager::StopListening("ActionCancel", EventListener(this, &UserActionIcon::ActionCancel));
}

void UserActionIcon::Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

void UserActionIcon::StopCooldown() {
    Show(cooldownIcon, false);
    if (Engine::TextLabel* t = cooldownText.Get()) t->gameObject().SetActive(false);
}

void UserActionIcon::UserUiClick(Engine::GameObject* obj, const std::string& /*param*/) {
    if (obj == &gameObject() && myState == MyState::Active) {
        Show(highlightIcon, true);
        activeUserAction = Engine::Runtime::Current().Instantiate(userActionPrefab);
        Clicked(activeUserAction.Get());
        myState = MyState::Highligted;
    } else if (obj != &gameObject() && myState == MyState::Highligted) {
        Show(highlightIcon, false);
        myState = MyState::Active;
    }
}

void UserActionIcon::ActionStart(Engine::GameObject* obj, const std::string& /*param*/) {
    if (!obj || obj != activeUserAction.Get()) return;
    activeUserAction = nullptr;
    Show(highlightIcon, false);
    myState = MyState::Cooldown;
    cooldownCounter = cooldown;
    Show(cooldownIcon, true);
    if (Engine::TextLabel* t = cooldownText.Get()) t->gameObject().SetActive(true);
}

void UserActionIcon::ActionCancel(Engine::GameObject* obj, const std::string& /*param*/) {
    if (!obj || obj != activeUserAction.Get()) return;
    activeUserAction = nullptr;
    Show(highlightIcon, false);
    myState = MyState::Active;
}

void UserActionIcon::Update() {
    if (myState != MyState::Cooldown) return;
    cooldownCounter -= Engine::Time::DeltaTime();
    if (Engine::TextLabel* t = cooldownText.Get())
        t->SetText(std::to_string(static_cast<int>(std::ceil(cooldownCounter))));
    if (cooldownCounter > 0) return;
    myState = MyState::Active;
    StopCooldown();
}

// ---- Prototype ----

void GameController::Start() {
    if (Engine::GameObject* g = gameOverButtonText.Get()) g->SetActive(false);
    if (Engine::GameObject* holder = FirstWithTag("Waypoints")) firstPoint = holder->GetComponent<WaypointHolder>();
    if (WaypointHolder* h = firstPoint.Get(); h && !h->waypoints.empty() && h->waypoints[0])
        spawnPosition = h->waypoints[0]->transform().position();
    Show();
}

void GameController::Show() {
    if (Engine::TextLabel* t = livesTextObject.Get()) t->SetText(std::to_string(lives));
    if (Engine::TextLabel* t = moneyTextObject.Get()) t->SetText(std::to_string(money));
}

void GameController::UpdateLives(int lost) {
    lives -= lost;
    Show();
    if (lives >= 0) return;
    if (Engine::GameObject* g = gameOverButtonText.Get()) g->SetActive(true);
    if (Engine::GameObject* go = FirstWithTag("GameController"))
        if (auto* waves = go->GetComponent<WaveManager>()) waves->setGameOver(true);
    Engine::Log::Info("End of the game reached", Name());
}

bool GameController::MoneyWithdrawlOrDeposit(int amount) {
    const long long after = static_cast<long long>(money) + amount;
    if (after < 1 || after > std::numeric_limits<int>::max()) return false;
    money = static_cast<int>(after);
    Show();
    return true;
}

Engine::GameObject* GameController::Spawn(const std::string& templateName) {
    Engine::GameObject* go = Engine::Runtime::Current().Instantiate(templateName, spawnPosition);
    if (go) go->SetActive(true);
    return go;
}

void EnemyBehavior::Start() {
    if (!gameController) {
        Engine::GameObject* go = FirstWithTag("GameController");
        gameController = go ? go->GetComponent<GameController>() : nullptr;
        if (!gameController) Engine::Log::Warning("Could not find 'GameController' scipt", Name());
    }
    if (Wpoints.empty())
        if (Engine::GameObject* holder = FirstWithTag("Waypoints"))
            if (auto* h = holder->GetComponent<WaypointHolder>()) Wpoints = h->waypoints;
    wayPointIndex = 0;
    if (!Wpoints.empty() && Wpoints[0]) transform().SetPosition(Wpoints[0]->transform().position());
}

void EnemyBehavior::Killed() {
    if (_paid) return;
    _paid = true;
    if (GameController* c = gameController.Get()) c->MoneyWithdrawlOrDeposit(worth);
    Engine::Object::Destroy(&gameObject());
}

void EnemyBehavior::AddDamage(float damage) {
    health -= damage;
    if (health <= 0) Killed();
}

void EnemyBehavior::Update() {
    if (health <= 0) {
        Killed();
        return;
    }
    if (wayPointIndex < 0 || wayPointIndex >= static_cast<int>(Wpoints.size()) ||
        !Wpoints[static_cast<size_t>(wayPointIndex)])
        return;
    const Engine::Vector3 target = Wpoints[static_cast<size_t>(wayPointIndex)]->transform().position();
    const Engine::Vector3 at = transform().position();
    const Engine::Vector3 to = target - at;
    const float distance = to.Magnitude();
    const float step = speed * Engine::Time::DeltaTime();
    transform().SetPosition(distance <= step || distance == 0 ? target : at + to * (step / distance));
    if (Engine::Vector3::Distance(transform().position(), target) >= 0.1f) return;
    if (wayPointIndex + 1 < static_cast<int>(Wpoints.size()))
        ++wayPointIndex;
    else
        Engine::Log::Info("in place", Name());
}

void WaveManager::Start() {
    healthIncreaseBy = enemyHealthIncreaseBy;
    gameOver = false;
    waveNumber = 1;
    counter = 2;
    if (!gameController)
        if (Engine::GameObject* go = FirstWithTag("GameController"))
            gameController = go->GetComponent<GameController>();
}

void WaveManager::SpawnWave() {
    if (gameOver || !Engine::GameObject::FindGameObjectsWithTag("Enemy").empty()) return;
    ++counter;
    StartCoroutine(Spawning(enemiesToSpawn + 2 * counter, counter));
    enemyHealthIncreaseBy += healthIncreaseBy;
    spawnInterval -= spawnIntervalDecreaseBy;
    ++waveNumber;
    if (Engine::TextLabel* t = wavesTextObject.Get())
        t->SetText("Round \n" + std::to_string(waveNumber) + "/" + std::to_string(maxWaves));
}

Engine::Routine WaveManager::Spawning(int count, int wave) {
    for (int i = 0; i < count; ++i) {
        co_await Engine::WaitForSeconds{spawnInterval};
        GameController* c = gameController.Get();
        Engine::GameObject* enemy = c ? c->Spawn(wave % 2 == 1 ? squareEnemy : circleEnemy) : nullptr;
        if (auto* e = enemy ? enemy->GetComponent<EnemyBehavior>() : nullptr)
            e->health = initialHealth + enemyHealthIncreaseBy;
        ++enemiesSpawned;
    }
}

void WavesTimer::Awake() { wavesInfo = Engine::Runtime::Current().FindObjectOfType<WavesInfo>(true); }

void WavesTimer::Start() {
    if (Engine::GameObject* fx = highlightedFX.Get()) fx->SetActive(false);
    if (const WavesInfo* info = wavesInfo.Get()) waves = info->wavesTimeouts;
    currentWave = 0;
    counter = 0;
    if (!waves.empty()) currentTimeout = counter = waves.front();
    if (Engine::TextLabel* t = maxWaveNumberText.Get()) t->SetText(std::to_string(waves.size()));
    if (Engine::TextLabel* t = currentWaveText.Get()) t->SetText("0");
}

Engine::Routine WavesTimer::HighlightTimer() {
    if (Engine::GameObject* fx = highlightedFX.Get()) fx->SetActive(true);
    co_await Engine::WaitForSeconds{highlightedTO};
    if (Engine::GameObject* fx = highlightedFX.Get()) fx->SetActive(false);
}

void DestroyObjectCountdown::Start() { StartCoroutine(Countdown()); }

Engine::Routine DestroyObjectCountdown::Countdown() {
    co_await Engine::WaitForSeconds{time};
    Engine::Object::Destroy(&gameObject());
}
