/*
 * Plays a small tower-defence round whose parts find one another by scene tags. The wave manager
 * has the game controller create enemies, which walk the waypoints and pay their worth to the
 * controller when killed. Towers hold one target at a time and fire projectiles that send their
 * damage to the enemies they touch. A tower item dropped on the field is paid for through the
 * controller before the tower is made. The controller owns lives and money and rewrites both
 * labels whenever its methods change them.
 */
#include "battle/TowerDefencePrototype.h"

#include "battle/TowerDefence.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// With several tagged objects the first one found is used; with none the result is null.
Engine::GameObject* FirstWithTag(std::string_view tag) {
    const std::vector<Engine::GameObject*> found = Engine::GameObject::FindGameObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

GameController* FindController(std::string_view context) {
    Engine::GameObject* go = FirstWithTag("GameController");
    auto* controller = go ? go->GetComponent<GameController>() : nullptr;
    if (!controller) Engine::Log::Warning("Could not find 'GameController' scipt", context);
    return controller;
}

}  // namespace

void GameController::Start() {
    if (Engine::GameObject* g = gameOverButtonText.Get()) g->SetActive(false);
    if (Engine::GameObject* holder = FirstWithTag("Waypoints")) firstPoint = holder->GetComponent<WaypointHolder>();
    // With no usable first waypoint the spawn position keeps its earlier value.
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
    // The game goes on at 0 lives and ends below that: from 1 life, losing 1 leaves 0 and play
    // continues, losing one more ends it.
    if (lives >= 0) return;
    if (Engine::GameObject* g = gameOverButtonText.Get()) g->SetActive(true);
    if (Engine::GameObject* go = FirstWithTag("GameController"))
        if (auto* waves = go->GetComponent<WaveManager>()) waves->setGameOver(true);
    Engine::Log::Info("End of the game reached", Name());
}

bool GameController::MoneyWithdrawlOrDeposit(int amount) {
    // Added in a wider type so that a large deposit cannot overflow before the range check. At
    // least 1 must remain: from 100, a withdrawal of 99 passes and one of 100 is refused with the
    // balance untouched.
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
    if (!gameController) gameController = FindController(Name());
    // Waypoints already set on the enemy win over the shared list.
    if (Wpoints.empty())
        if (Engine::GameObject* holder = FirstWithTag("Waypoints"))
            if (auto* h = holder->GetComponent<WaypointHolder>()) Wpoints = h->waypoints;
    wayPointIndex = 0;
    if (!Wpoints.empty() && Wpoints[0]) transform().SetPosition(Wpoints[0]->transform().position());
}

void EnemyBehavior::Killed() {
    // Both AddDamage and Update can get here before the destroyed object is gone; the flag makes
    // sure the worth is paid once.
    if (_paid) return;
    _paid = true;
    if (GameController* c = gameController.Get()) c->MoneyWithdrawlOrDeposit(worth);
    Engine::Object::Destroy(&gameObject());
}

void EnemyBehavior::AddDamage(float damage) {
    health -= damage;
    if (health <= 0) Killed();
}

void EnemyBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!other.CompareTag("projectile")) return;
    if (const auto* shot = other.GetComponent<ProjectileBehavior>()) AddDamage(shot->damage);
}

void EnemyBehavior::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "AddDamage") return;
    // The pointer form of any_cast gives null on another type instead of throwing, so the sender
    // must pass exactly a float; an int or a double is ignored.
    if (const auto* d = std::any_cast<float>(&arg)) AddDamage(*d);
}

void EnemyBehavior::Update() {
    if (health <= 0) {
        Killed();
        return;
    }
    // An empty list or a waypoint that is gone leaves the enemy standing where it is.
    if (wayPointIndex < 0 || wayPointIndex >= static_cast<int>(Wpoints.size()) ||
        !Wpoints[static_cast<size_t>(wayPointIndex)])
        return;
    const Engine::Vector3 target = Wpoints[static_cast<size_t>(wayPointIndex)]->transform().position();
    const Engine::Vector3 at = transform().position();
    const Engine::Vector3 to = target - at;
    const float distance = to.Magnitude();
    const float step = speed * Engine::Time::DeltaTime();
    // The step is capped at the target: with 0.3 to go and a step of 0.5 it lands on the point,
    // with 2 to go it moves a quarter of the way. A zero distance never reaches the division.
    transform().SetPosition(distance <= step || distance == 0 ? target : at + to * (step / distance));
    if (Engine::Vector3::Distance(transform().position(), target) >= 0.1f) return;
    if (wayPointIndex + 1 < static_cast<int>(Wpoints.size()))
        ++wayPointIndex;
    else if (!_inPlace)
        Engine::Log::Info("in place", Name());  // once, not every frame it stands there
    _inPlace = wayPointIndex + 1 >= static_cast<int>(Wpoints.size());
}

void WaveManager::Start() {
    // Keeps the starting increase as the fixed increment, since enemyHealthIncreaseBy itself grows
    // with each wave.
    healthIncreaseBy = enemyHealthIncreaseBy;
    gameOver = false;
    waveNumber = 1;
    counter = 2;
    if (!gameController)
        if (Engine::GameObject* go = FirstWithTag("GameController"))
            gameController = go->GetComponent<GameController>();
}

void WaveManager::SpawnWave() {
    // A new wave is refused while any enemy is still on the field.
    if (gameOver || !Engine::GameObject::FindGameObjectsWithTag("Enemy").empty()) return;
    ++counter;
    // The counter starts at 2, so the first wave runs as number 3 with enemiesToSpawn + 6 enemies,
    // and the next as number 4 with 8 extra.
    StartCoroutine(Spawning(enemiesToSpawn + 2 * counter, counter));
    // The routine reads this sum when it spawns each enemy, so the raise already applies to the
    // wave just started: with an increase of 10, the first wave gets 20 extra health.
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
        // Odd wave numbers send square enemies and even ones circles, so the first wave, number 3,
        // is square.
        Engine::GameObject* enemy = c ? c->Spawn(wave % 2 == 1 ? squareEnemy : circleEnemy) : nullptr;
        if (auto* e = enemy ? enemy->GetComponent<EnemyBehavior>() : nullptr)
            e->health = initialHealth + enemyHealthIncreaseBy;
        ++enemiesSpawned;
    }
}

void DestroyObjectCountdown::Start() { StartCoroutine(Countdown()); }

Engine::Routine DestroyObjectCountdown::Countdown() {
    co_await Engine::WaitForSeconds{time};
    Engine::Object::Destroy(&gameObject());
}

void ProjectileBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!other.CompareTag("Enemy")) return;
    // The damage travels as a float inside std::any, the type EnemyBehavior's message handler
    // expects.
    other.gameObject().SendMessage("AddDamage", std::any(damage));
    ++hitCounter;
}

void ProjectileBehavior::Update() {
    // The shot goes once its hits exceed the pierce count: at 0 after the first hit, at 2 after
    // the third. Checked here and not in the trigger, so hits before the next update all count.
    if (hitCounter > peirceCount) Engine::Object::Destroy(&gameObject());
}

// The rate field doubles as the running countdown, so its set value is saved for reloading.
void TowerBehavior::Start() { fireSpawnRateReset = fireSpawnRate; }

void TowerBehavior::Keep(Engine::Collider2D& other) {
    // The first enemy seen stays the target until the reference is cleared or the enemy is gone.
    if (!firstEnemy && other.CompareTag("Enemy")) firstEnemy = &other.gameObject();
}

void TowerBehavior::OnTriggerEnter2D(Engine::Collider2D& other) { Keep(other); }
// Lets a tower without a target pick up an enemy that is already inside its range and so causes no
// new enter event.
void TowerBehavior::OnTriggerStay2D(Engine::Collider2D& other) { Keep(other); }
void TowerBehavior::OnTriggerExit2D(Engine::Collider2D& /*other*/) { firstEnemy.Reset(); }

void TowerBehavior::Update() {
    TryFire();
    fireSpawnRate -= Engine::Time::DeltaTime();
}

void TowerBehavior::TryFire() {
    const Engine::GameObject* target = firstEnemy.Get();
    // The countdown keeps falling while there is no target, so a tower that has waited long enough
    // fires as soon as an enemy arrives.
    if (fireSpawnRate >= 0 || !target) return;
    fireSpawnRate = fireSpawnRateReset;
    const Engine::Vector3 to = target->transform().position() - transform().position();
    // The angle runs from the tower to the target, in degrees: a target one unit right and one up
    // gives 45, before the offset is added.
    const float degrees = static_cast<float>(std::atan2(to.y, to.x) * 180 / std::numbers::pi) + leadingProjectileOffset;
    transform().SetRotation(degrees);
    Engine::GameObject* shot = Engine::Runtime::Current().Instantiate(projectilePrefab, transform().position());
    if (!shot) return;
    shot->transform().SetRotation(degrees);
    // Converted back from the final angle, offset included, so the push follows the way the shot
    // is turned and not the straight line to the target.
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    if (auto* body = shot->GetComponent<Engine::Rigidbody2D>())
        body->AddForce(Engine::Vector2(std::cos(radians), std::sin(radians)) * projectileSpeed);
    // Removes a shot that hits nothing.
    Engine::Object::Destroy(shot, kProjectileLife);
}

void DragHandler::OnBeginDrag(Engine::PointerEventData& /*e*/) {
    gameController = FindController(Name());
    itemBeingDragged = &gameObject();
    // The local position is kept so that the item can return to its place under its parent after
    // the drop.
    startPosition = transform().localPosition();
}

void DragHandler::OnDrag(Engine::PointerEventData& e) {
    // Interface items move in window coordinates; other objects need the pointer turned into a
    // world point and keep their depth.
    if (auto* rect = gameObject().GetComponent<Engine::RectTransform>()) {
        rect->SetWindowPosition(e.position);
    } else if (Engine::Camera* camera = Engine::Camera::main()) {
        const Engine::PointF p = camera->WindowToWorld({e.position.x, e.position.y});
        transform().SetPosition({p.x, p.y, transform().position().z});
    }
}

void DragHandler::OnEndDrag(Engine::PointerEventData& e) {
    itemBeingDragged.Reset();
    // Put back before any of the checks below, so the item returns to its place whether or not a
    // tower is bought.
    transform().SetLocalPosition(startPosition);
    GameController* controller = gameController.Get();
    Engine::Camera* camera = Engine::Camera::main();
    if (!controller || !camera) return;
    int cost = 0;
    // The cost is read from a temporary copy, so an unknown template ends the drop before any
    // money is taken. A template without a TowerBehavior costs 0.
    if (!ReadTemplate(towerPrefab, [&cost](const Engine::GameObject& copy) {
            if (const auto* tower = copy.GetComponentInChildren<TowerBehavior>(true)) cost = tower->cost;
        }))
        return;
    // The negative amount makes this a withdrawal; when it is refused, no tower appears.
    if (!controller->MoneyWithdrawlOrDeposit(-cost)) return;
    const Engine::PointF p = camera->WindowToWorld({e.position.x, e.position.y});
    Engine::Runtime::Current().Instantiate(towerPrefab, {p.x, p.y, 0});
}

bool DragHandler::IsValidPlacement() const {
    const Engine::Vector2 at = transform().position();
    const Engine::Vector2 half{kPlacementHalfSide, kPlacementHalfSide};
    const std::vector<Engine::Collider2D*> hits = Engine::Physics2D::OverlapAreaAll(at - half, at + half);
    const bool valid = hits.empty() || hits.front() != gameObject().GetComponent<Engine::Collider2D>();
    Engine::Log::Info(valid ? "valid tower placement" : "invalid tower placement", Name());
    return valid;
}

void SceneLoader::LoadScene() { Engine::Runtime::Current().LoadScene("Level1"); }
