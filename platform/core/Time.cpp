/*
 * Answers time queries from the current runtime's TimeState and keeps no time of its own.
 * DeltaTime and Now switch to the fixed-step values while inFixedStep is set.
 */
#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace Engine {

namespace {
TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
double Time::Now() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
double Time::RealtimeSinceStartup() { return T().unscaledTime; }
double Time::TimeSinceLevelLoad() { return T().time - T().levelLoadTime; }
float Time::TimeScale() { return T().timeScale; }
// A negative scale is stored as 0, so -2 stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::FrameCount() { return T().frameCount; }

}  // namespace Engine
