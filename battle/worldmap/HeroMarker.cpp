/*
 * Pairs the hero's animations with movement along the current point's path: Setup binds the path,
 * and Run starts both the animation and the walk.
 */
#include "battle/worldmap/HeroMarker.h"

#include "platform/anim/ArmaturePlayer.h"

#include <utility>

void HeroMarker::Setup(LevelPoint* selectedPoint, std::function<void()> onFinished) {
    if (!selectedPoint) selectedPoint = _levelPointHasMapMax.Get();
    _levelPoint = selectedPoint;
    Path2D* path = selectedPoint ? selectedPoint->_path.Get() : nullptr;
    // Without a path no handler is attached, so onFinished is not called.
    if (!path) return;
    path->Init(&transform(), _speed);
    path->onFinished += Engine::Delegate<>(this, &HeroMarker::Idle);
    path->onFinished += Engine::Delegate<>::Owned(this, [done = std::move(onFinished)] {
        if (done) done();
    });
}

void HeroMarker::Victory() {
    Play("Victory", 1);
    Engine::UIArmature* a = _armature.Get();
    // The length is stored for LevelsMap, which waits that long before Idle; without an armature
    // it is 0.
    _victoryAnimationTotalTime = a ? a->animation().Duration("Victory") : 0.f;
}

void HeroMarker::Run() {
    Play("Run", Engine::ArmaturePlayer::DefaultPlayTimes);
    if (LevelPoint* point = _levelPoint.Get())
        if (Path2D* path = point->_path.Get()) path->MoveTowards();
}

void HeroMarker::Idle() { Play("Idle", Engine::ArmaturePlayer::DefaultPlayTimes); }

void HeroMarker::Play(const char* animation, int playTimes) {
    if (Engine::UIArmature* a = _armature.Get()) a->Play(animation, playTimes);
}
