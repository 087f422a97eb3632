#pragma once

// Components of the older tower-defence design, kept beside the game: the
// air-strike spell, its button and the spells bar, the wave clock, and what
// a level of that design allows. Its towers are in TowerDefenceTowers.h, the
// small tower-defence prototype in TowerDefencePrototype.h. Nothing in the
// game's levels places them; they act where a scene carries them.

#include "battle/WavesInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <string>
#include <vector>

// What a level of the older design allows: tower and spell templates. The
// level manager (with the scenes, above this folder) carries the lists; the
// spells bar and the build buttons read them through this base.
class TowerDefenceLevel {
public:
    virtual ~TowerDefenceLevel() = default;
    std::vector<std::string> allowedTowers, allowedSpells;
    // The first live one of the loaded scenes, or none.
    static TowerDefenceLevel* Find();
};

// Calls `read` with a copy of the template made under an inactive holder (so
// nothing of it wakes), then drops the copy. False for an unknown template.
bool ReadTemplate(const std::string& name, const std::function<void(const Engine::GameObject&)>& read);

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

// The spells bar: when started, its spell buttons are replaced by one of
// each spell template the level allows.
class SpellsManager : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> spellsFolder;
    void Start() override;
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
