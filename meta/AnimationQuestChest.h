#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
}

// The quest chest's picture: a full bar shows the open-me panel and the
// "idle" loop, otherwise the panel is hidden and "idle_quest" loops. Bound to
// the chest bar's change event.
class AnimationQuestChest : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::Animator> _armature;

    void Play(bool filled);
};
