#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

// The two-layer bar over a unit with its "current/max" label. It keeps its
// own count, moved by the amounts passed to TakeDamage; on damage the front
// fill drops at once and the back layer chips down over chipSpeed seconds,
// on healing the back rises at once and the front fills up.
class HealthBar : public Engine::Component {
public:
    // One layer of a bar under `bar`: an image of the sprite stretched over
    // the bar less `inset` on each side; a filled layer fills from the left.
    static Engine::Image* AddLayer(Engine::GameObject& bar, const char* name, const char* sprite, float inset,
                                   bool filled);

    float health = 0;
    float lerpTimer = 0;
    float maxHealth = 100;
    float chipSpeed = 2;
    Engine::Ref<Engine::TextLabel> _healthText;
    Engine::Ref<Engine::Image> frontBar;
    Engine::Ref<Engine::Image> backBar;
    bool _init = false;

    float Health() const { return health; }
    void SetHealth(float value);
    void SetMaxHealth(int value);
    void TakeDamage(float amount);
    void UpdateText();

    void Update() override;

private:
    void UpdateHeathUI();
};
