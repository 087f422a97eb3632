#pragma once

// The small tower-defence prototype of the older design: a controller with
// lives and money, a path of waypoints, walking enemies and their waves,
// towers that shoot at the first enemy in reach, projectiles, a tower icon
// dragged onto the field to buy a tower, and small helpers. Nothing in the
// game's levels places them; they act where a scene carries them.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

// The prototype's path: its waypoints in order.
class WaypointHolder : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> waypoints;
};

// The prototype's lives and money, and where enemies come in (the first
// waypoint of the holder tagged "Waypoints").
class GameController : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> livesTextObject, moneyTextObject;
    Engine::Ref<Engine::GameObject> gameOverButtonText;
    int lives = 10, money = 100;
    Engine::Ref<WaypointHolder> firstPoint;
    Engine::Vector3 spawnPosition;

    void Start() override;
    void UpdateLives(int lost);
    // Adds a signed amount when at least 1 is left; false (nothing changed) otherwise.
    bool MoneyWithdrawlOrDeposit(int amount);
    // A copy of the template at the spawn position, active.
    Engine::GameObject* Spawn(const std::string& templateName);

private:
    void Show();
};

// A prototype enemy walking the waypoints; killed, it pays its worth.
class EnemyBehavior : public Engine::Component {
public:
    float speed = 1, health = 1;
    int worth = 1;
    std::vector<Engine::Ref<Engine::GameObject>> Wpoints;
    Engine::Ref<GameController> gameController;
    int wayPointIndex = 0;

    void Start() override;
    void Update() override;
    void AddDamage(float damage);
    // A projectile's trigger tagged "projectile" takes its damage.
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    // "AddDamage" with a float.
    void OnMessage(std::string_view name, const std::any& arg) override;

private:
    void Killed();
    bool _paid = false;
    bool _inPlace = false;
};

// The prototype's waves: each wave spawns more enemies, tougher, faster.
class WaveManager : public Engine::Component {
public:
    float initialHealth = 1, waveTimer = 0, spawnInterval = 1, spawnIntervalDecreaseBy = 0.1f;
    float enemyHealthIncreaseBy = 1;
    std::string circleEnemy, squareEnemy;
    Engine::Ref<Engine::TextLabel> wavesTextObject;
    int maxWaves = 10, enemiesToSpawn = 1;
    bool gameOver = false;
    float healthIncreaseBy = 0;
    int enemiesSpawned = 0, waveNumber = 0, counter = 0;
    Engine::Ref<GameController> gameController;

    void Start() override;
    // Nothing while an "Enemy" is on the field or the game is over.
    void SpawnWave();
    void setGameOver(bool over) { gameOver = over; }

private:
    Engine::Routine Spawning(int count, int wave);
};

// Destroys its object `time` seconds after it starts.
class DestroyObjectCountdown : public Engine::Component {
public:
    float time = 1;
    void Start() override;

private:
    Engine::Routine Countdown();
};

// A projectile: an "Enemy" trigger it enters gets "AddDamage"; once its hits
// pass `peirceCount` it goes.
class ProjectileBehavior : public Engine::Component {
public:
    float damage = 1;
    int peirceCount = 0;
    int hitCounter = 0;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void Update() override;
};

// A prototype tower: holds the first "Enemy" in its trigger and, every
// `fireSpawnRate` seconds while it holds one, turns to it and fires a
// projectile along its right axis (gone after 1 s).
class TowerBehavior : public Engine::Component {
public:
    static constexpr float kProjectileLife = 1;

    float towerDamage = 1;
    int cost = 0;
    std::string projectilePrefab;
    float fireSpawnRate = 1;
    float leadingProjectileOffset = 15;
    float projectileSpeed = 2500;
    float fireSpawnRateReset = 0;
    Engine::Ref<Engine::GameObject> firstEnemy;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void Keep(Engine::Collider2D& other);
    void TryFire();
};

// The prototype's tower icon: dragged, it follows the pointer; dropped, it
// goes back and, when the controller takes the tower's cost, the tower is
// built at the pointer's world point.
class DragHandler : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    static constexpr float kPlacementHalfSide = 128;
    // The icon being dragged, if any.
    static inline Engine::Ref<Engine::GameObject> itemBeingDragged;

    std::string towerPrefab;
    Engine::Vector3 startPosition;
    Engine::Ref<GameController> gameController;

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    // False (logged) when the first collider within the square of +-128
    // around the icon is the icon's own; true otherwise.
    bool IsValidPlacement() const;
};

// Loads the scene "Level1".
class SceneLoader : public Engine::Component {
public:
    void LoadScene();
};
