/*
 * Keeps one signed count of seconds and derives hours, minutes and seconds from it after each step
 * of a running clock.
 */
#include "shell/ui/Clock.h"

#include "platform/core/Time.h"
#include "platform/text/CompositeFormat.h"

#include <cmath>

void Clock::Start() {
    IsRun = true;
    _isRevers = false;
}

void Clock::Start(float seconds) {
    StartTime = seconds;
    IsRun = true;
    _isRevers = true;
}

void Clock::Clear() {
    // Leaves IsRun and the direction alone, so a running clock carries on from zero.
    StartTime = 0;
    Second = Minute = Hour = 0;
}

void Clock::Update() { Update(Engine::Time::DeltaTime()); }

void Clock::Update(float dt) {
    if (!IsRun) return;
    StartTime += _isRevers ? -dt : dt;
    Recompute();
}

void Clock::Recompute() {
    // Floor rounds downwards: 3725 s gives 1, 2 and 5, while -0.5 s gives -1 in all three fields.
    Hour = static_cast<int>(std::floor(StartTime / 3600.f));
    Minute = static_cast<int>(std::floor(std::fmod(StartTime, 3600.f) / 60.f));
    Second = static_cast<int>(std::floor(std::fmod(StartTime, 60.f)));
}

std::string Clock::Display() const {
    return Engine::CompositeFormat::Format("{0:00}:{1:00}:{2:00}", Hour, Minute, Second);
}
