#pragma once

#include "battle/worldmap/LevelPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIArmature.h"

#include <functional>

// The hero figure on the world map. Setup puts it at the start of the won
// point's path (or of _levelPointHasMapMax when that point is missing) and
// makes the path's end play "Idle" and then call the map back.
class HeroMarker : public Engine::Component {
public:
    Engine::Ref<Engine::UIArmature> _armature;
    float _speed = 200;
    Engine::Ref<LevelPoint> _levelPointHasMapMax;

    void Setup(LevelPoint* selectedPoint, std::function<void()> onFinished);
    void Victory();
    void Run();
    void Idle();

    float VictoryAnimationTotalTime() const { return _victoryAnimationTotalTime; }
    LevelPoint* Point() const { return _levelPoint.Get(); }

private:
    void Play(const char* animation, int playTimes);

    Engine::Ref<LevelPoint> _levelPoint;
    float _victoryAnimationTotalTime = 0;
};
