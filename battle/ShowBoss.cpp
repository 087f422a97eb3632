/*
 * Moves its object to the boss at once, then runs two things side by side: Roar plays the boss's
 * animation, and Update brings the object back on its own clock. They share no state, so the pan
 * goes on even when there is no boss to roar.
 */
#include "battle/ShowBoss.h"

#include "battle/AiStateIdle.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/DragCamera.h"

#include <algorithm>
#include <string>

void ShowBoss::Start() {
    _startTransform = transform().position();
    auto* drag = GetComponent<Engine::DragCamera>();
    if (!drag) drag = Engine::Runtime::Current().FindObjectOfType<Engine::DragCamera>();
    // Without a drag camera the end height equals the start height, so nothing moves.
    const float bossY = drag ? drag->upperLimit.y : _startTransform.y;
    _endTransform = {_startTransform.x, bossY, _startTransform.z};
    transform().SetPosition(_endTransform);
    StartCoroutine(Roar());
}

void ShowBoss::Update() {
    if (end) return;
    t += Engine::Time::DeltaTime();
    if (t <= kPanStart) return;
    const float progress = (t - kPanStart) * kPanRate;
    const float f = std::clamp(progress, 0.f, 1.f);
    const Engine::Vector3 at = transform().position();
    // The fraction applies to the gap still left, not to the whole way: at t = 2.8 progress is
    // 0.1, so that frame closes a tenth of the remaining distance.
    transform().SetPosition({at.x + (_startTransform.x - at.x) * f, at.y + (_startTransform.y - at.y) * f,
                             at.z + (_startTransform.z - at.z) * f});
    if (progress >= kPanEnd) end = true;
}

Engine::Routine ShowBoss::Roar() {
    // A boss spawned within these two frames is still found by LastUnit.
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    DefendersSpawner* hut = _spawner.Get();
    Engine::Ref<Engine::GameObject> bossRef = hut ? hut->LastUnit() : nullptr;
    Engine::GameObject* boss = bossRef.Get();
    if (!boss) co_return;
    AiStateIdle* idle = boss->GetComponentInChildren<AiStateIdle>(true);
    // Kept in a local because the state's own name is overwritten during the roar and put back at
    // the end.
    const std::string idleName = idle ? idle->idleAnimName : std::string("idle");
    // Swapped in rather than assigned: GCC 12 at -O2 reports a false
    // -Wrestrict overlap on the short literal assignment.
    if (idle) {
        std::string roaring(1, 'i');
        idle->idleAnimName.swap(roaring);
    }
    if (auto* armature = boss->GetComponentInChildren<Engine::ArmatureComponent>(true)) {
        armature->Play("growls", 1);
        co_await Engine::WaitForSeconds{kRoarSeconds};
        if (!(boss = bossRef.Get())) co_return;  // killed while roaring
        if ((armature = boss->GetComponentInChildren<Engine::ArmatureComponent>(true))) armature->Play(idleName, -1);
    }
    // Looked up again, since pointers taken before the wait may be stale.
    if ((idle = boss->GetComponentInChildren<AiStateIdle>(true))) idle->idleAnimName = idleName;
}
