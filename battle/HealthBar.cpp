#include "battle/HealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/CompositeFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

void HealthBar::SetMaxHealth(int value) {
    maxHealth = static_cast<float>(value);
    UpdateText();
}

void HealthBar::UpdateText() {
    if (Engine::TextLabel* label = _healthText.Get())
        label->SetText(Engine::CompositeFormat::Format("{0}/{1}", health, maxHealth));
}

void HealthBar::SetHealth(float value) {
    health = value;
    // A count given before the first frame is the unit's own: the first frame
    // keeps it rather than filling the bar.
    _init = true;
    UpdateText();
}

// Healing stops at the maximum here too: a bar of a hidden unit (resting in
// the heal home) runs no frames to clamp it, and its label would read above
// the maximum.
void HealthBar::TakeDamage(float amount) {
    health = std::clamp(health - amount, 0.0f, std::max(maxHealth, 0.0f));
    UpdateText();
    lerpTimer = 0;
}

void HealthBar::Update() {
    if (!_init) {
        health = maxHealth;
        UpdateText();
        _init = true;
    }
    if (const float clamped = std::clamp(health, 0.0f, std::max(maxHealth, 0.0f)); clamped != health) {
        health = clamped;
        UpdateText();
    }
    UpdateHeathUI();
}

void HealthBar::UpdateHeathUI() {
    Engine::Image* front = frontBar.Get();
    Engine::Image* back = backBar.Get();
    if (!front || !back) return;
    const float f = front->fillAmount();
    const float b = back->fillAmount();
    const float h = maxHealth > 0 ? health / maxHealth : 0.0f;
    if (b > h) {
        front->SetFillAmount(h);
        lerpTimer += Engine::Time::DeltaTime();
        const float ratio = lerpTimer / chipSpeed;
        back->SetFillAmount(b + (h - b) * std::min(ratio * ratio, 1.0f));
    }
    if (f < h) {
        back->SetFillAmount(h);
        lerpTimer += Engine::Time::DeltaTime();
        const float ratio = lerpTimer / chipSpeed;
        front->SetFillAmount(f + (h - f) * std::min(ratio * ratio, 1.0f));
    }
}

Engine::Image* HealthBar::AddLayer(Engine::GameObject& bar, const char* name, const char* sprite, float inset,
                                   bool filled) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &bar.transform());
    Engine::RectTransform::Of(*go).Stretch(inset, inset, inset, inset);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    if (filled) {
        image->type = Engine::ImageType::Filled;
        image->fillMethod = Engine::FillMethod::Horizontal;
    }
    return image;
}
