/*
 * Carries a spell from its button to its damage, fills the spells bar and sets up the wave
 * display. A button creates its action from a template and remembers it; the action waits for a
 * world tap and reports back through named events with its own object as the sender. ActionStart
 * sends the button into cooldown, ActionCancel makes it ready again. The state enums guard each
 * step, so a late or repeated event changes nothing.
 */
#include "battle/TowerDefence.h"

#include "battle/DamageTaker.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "shell/AudioManager.h"
#include "shell/EventManager.h"

#include <cmath>

TowerDefenceLevel* TowerDefenceLevel::Find() {
    return Engine::Runtime::Current().FindObjectOfType<TowerDefenceLevel>(true);
}

bool ReadTemplate(const std::string& name, const std::function<void(const Engine::GameObject&)>& read) {
    Engine::Runtime& rt = Engine::Runtime::Current();
    if (name.empty() || !rt.HasTemplate(name)) return false;
    Engine::GameObject* holder = Engine::GameObject::Create("TemplateProbe");
    // Must come before the copy is made, since a copy under an active parent would wake.
    holder->SetActive(false);
    Engine::GameObject* copy = rt.Instantiate(name, &holder->transform());
    if (copy) read(*copy);
    // Takes the copy along at once, so `read` must not keep pointers into it.
    Engine::Object::DestroyImmediate(holder);
    return copy != nullptr;
}

// ---- Spells ----

void AirStrike::OnEnable() {
    EventManager::StartListening("UserClick", EventListener(this, &AirStrike::UserClick));
    EventManager::StartListening("UserUiClick", EventListener(this, &AirStrike::UserUiClick));
}

void AirStrike::OnDisable() {
    // Builds the same object and method pair as OnEnable; the pairs must match for the listener to
    // be removed.
    EventManager::StopListening("UserClick", EventListener(this, &AirStrike::UserClick));
    EventManager::StopListening("UserUiClick", EventListener(this, &AirStrike::UserUiClick));
}

void AirStrike::OnDestroy() {
    // Once placed, the state is WaitForFX, so the normal end of a strike sends no cancel.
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
    // Destroying the object is enough to cancel: OnDestroy sends the event while the state is
    // still WaitForClick.
    if (myState == MyState::WaitForClick) Engine::Object::Destroy(&gameObject());
}

void AirStrike::Place(Engine::GameObject* obj, Engine::Vector2 point) {
    if (myState != MyState::WaitForClick) return;
    if (obj && obj->CompareTag("Tower")) {
        Engine::Object::Destroy(&gameObject());
        return;
    }
    transform().SetPosition({point.x, point.y, 0});
    // The effect is a separate object with its own lifetime, so it may outlast the strike or end
    // before it.
    if (!effectPrefab.empty())
        if (Engine::GameObject* fx = Engine::Runtime::Current().Instantiate(effectPrefab, transform().position()))
            Engine::Object::Destroy(fx, effectDuration);
    EventManager::TriggerEvent("ActionStart", &gameObject(), "");
    // From here on further taps are ignored, so a strike is placed at most once.
    myState = MyState::WaitForFX;
    StartCoroutine(Damage());
}

Engine::Routine AirStrike::Damage() {
    // Each delay counts from the previous hit, so delays of 0.5 and 0.3 strike at 0.5 s and 0.8 s.
    // The enemies are looked up anew for each hit, so those who walk in later are struck too. An
    // empty list ends the strike without damage.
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
    // A tap during cooldown matches neither branch and does nothing.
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
    // Several buttons can hear the same event, so each reacts only to the action it made. The null
    // test matters because an empty reference would otherwise match a null sender.
    if (!obj || obj != activeUserAction.Get()) return;
    activeUserAction = nullptr;
    Show(highlightIcon, false);
    myState = MyState::Cooldown;
    cooldownCounter = cooldown;
    Show(cooldownIcon, true);
    if (Engine::TextLabel* t = cooldownText.Get()) t->gameObject().SetActive(true);
}

void UserActionIcon::ActionCancel(Engine::GameObject* obj, const std::string& /*param*/) {
    // Has the same sender test as ActionStart, but leads straight back to Active, so a discarded
    // spell costs no cooldown.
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

void SpellsManager::Start() {
    Engine::GameObject* folder = spellsFolder.Get();
    if (!folder) return;
    // Inactive buttons are included, so hidden ones from the scene do not survive beside the new
    // set.
    for (UserActionIcon* icon : folder->GetComponentsInChildren<UserActionIcon>(true))
        Engine::Object::Destroy(&icon->gameObject());
    const TowerDefenceLevel* level = TowerDefenceLevel::Find();
    // Without a level the bar stays empty, as the old buttons are already being removed.
    if (!level) return;
    for (const std::string& spell : level->allowedSpells)
        Engine::Runtime::Current().Instantiate(spell, &folder->transform());
}

// ---- Waves timer ----

void WavesTimer::Awake() { wavesInfo = Engine::Runtime::Current().FindObjectOfType<WavesInfo>(true); }

void WavesTimer::Start() {
    if (Engine::GameObject* fx = highlightedFX.Get()) fx->SetActive(false);
    // Without a WavesInfo in the scene, the time-outs already set on this component are kept.
    if (const WavesInfo* info = wavesInfo.Get()) waves = info->wavesTimeouts;
    currentWave = 0;
    counter = 0;
    // The clock starts full with the first time-out; with no waves the counter stays at 0.
    if (!waves.empty()) currentTimeout = counter = waves.front();
    if (Engine::TextLabel* t = maxWaveNumberText.Get()) t->SetText(std::to_string(waves.size()));
    if (Engine::TextLabel* t = currentWaveText.Get()) t->SetText("0");
}

Engine::Routine WavesTimer::HighlightTimer() {
    if (Engine::GameObject* fx = highlightedFX.Get()) fx->SetActive(true);
    co_await Engine::WaitForSeconds{highlightedTO};
    if (Engine::GameObject* fx = highlightedFX.Get()) fx->SetActive(false);
}
