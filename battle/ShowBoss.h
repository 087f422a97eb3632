#pragma once

#include "battle/DefendersSpawner.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// The boss level's opening shot, on the battle camera: the camera jumps to
// the drag camera's upper limit (the boss), the boss roars, and from 2.6 s
// the camera eases back towards its start until 3.1 s, where it stays.
class ShowBoss : public Engine::Component {
public:
    static constexpr float kPanStart = 2.6f;
    static constexpr float kPanRate = 0.5f;
    static constexpr float kPanEnd = 0.25f;
    static constexpr float kRoarSeconds = 1.8f;

    Engine::Ref<DefendersSpawner> _spawner;
    bool end = false;
    float t = 0;

    void Start() override;
    void Update() override;

private:
    Engine::Routine Roar();

    Engine::Vector3 _startTransform;
    Engine::Vector3 _endTransform;
};
