#pragma once

// Components of the older tower-defence design, kept beside the game: the
// air-strike spell and its button, and a small tower-defence prototype
// (controller, waypoints, walking enemies, waves). Nothing in the game's
// levels places them; they act where a scene carries them.

#include "battle/WavesInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

// A spell cast on the field: the next world tap places it (a tap on a tower or
// on the interface discards it); it deals `damage` to the enemies within
// `radius` after each delay, then goes. "ActionStart" when placed,
// "ActionCancel" when discarded before.
class AirStrike : public Engine::Component {
public:
    enum class MyState { WaitForClick = 0, WaitForFX = 1 };
    std::vector<float> delaysBeforeDamage{0.5f};
    int damage = 5;
    float radius = 1;
    std::string effectPrefab;
    float effectDuration = 2;
    Engine::AudioClipPtr sfx;
    MyState myState = MyState::WaitForClick;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UserClick(Engine::GameObject* obj, const std::string& param);
    void UserUiClick(Engine::GameObject* obj, const std::string& param);
    // A world tap at `point` on `obj` (or on nothing).
    void Place(Engine::GameObject* obj, Engine::Vector2 point);

private:
    Engine::Routine Damage();
};

// A spell button: a tap makes its action (highlighted until the action is
// placed or discarded, or the player taps elsewhere); once placed it cools
// down for `cooldown` seconds, showing the seconds left.
class UserActionIcon : public Engine::Component {
public:
    enum class MyState { Active = 0, Highligted = 1, Cooldown = 2 };
    float cooldown = 10;
    std::string userActionPrefab;
    Engine::Ref<Engine::GameObject> highlightIcon, cooldownIcon;
    Engine::Ref<Engine::TextLabel> cooldownText;
    MyState myState = MyState::Active;
    Engine::Ref<Engine::GameObject> activeUserAction;
    float cooldownCounter = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void UserUiClick(Engine::GameObject* obj, const std::string& param);
    void ActionStart(Engine::GameObject* obj, const std::string& param);
    void ActionCancel(Engine::GameObject* obj, const std::string& param);
    virtual void Clicked(Engine::GameObject* /*action*/) {}

private:
    void Show(const Engine::Ref<Engine::GameObject>& go, bool on);
    void StopCooldown();
};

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

private:
    void Killed();
    bool _paid = false;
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

// The older design's wave clock: the scene's wave time-outs, the wave count
// and a highlight flash. Its fixed step does nothing.
class WavesTimer : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> timeBar;
    Engine::Ref<Engine::TextLabel> currentWaveText, maxWaveNumberText;
    Engine::Ref<Engine::GameObject> highlightedFX;
    float highlightedTO = 0.2f;
    Engine::Ref<WavesInfo> wavesInfo;
    std::vector<float> waves;
    int currentWave = 0;
    float currentTimeout = 0, counter = 0;
    bool finished = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override { StopAllCoroutines(); }
    void Highlight() { StartCoroutine(HighlightTimer()); }

private:
    Engine::Routine HighlightTimer();
};

// Destroys its object `time` seconds after it starts.
class DestroyObjectCountdown : public Engine::Component {
public:
    float time = 1;
    void Start() override;

private:
    Engine::Routine Countdown();
};
