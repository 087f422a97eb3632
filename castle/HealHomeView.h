#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

// One bed of the heal home (or the heal tower's display): the hero resting
// in it, the panel shown while it is taken, the hero's head picture and its
// health bar. The experience bar is authored but not driven here.
class HealHomeView : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Hero;
    Engine::Ref<Engine::GameObject> button;
    Engine::Ref<Engine::SpriteRenderer> image;
    Engine::Ref<Engine::Image> Hp;
    Engine::Ref<Engine::Image> Xp;

    // Shows or hides the occupied panel.
    void Show(bool shown);
    void SetHp(int hp, int max);
};
