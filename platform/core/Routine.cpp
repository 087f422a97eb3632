/*
 * Runs coroutines by polling. Each co_await records its wait in the promise, and a later Step
 * tests that record against RoutineClock and resumes the coroutine once it is met. A nested
 * routine hangs off its parent's promise as the child, so one Step works down the chain to the
 * innermost routine first.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

RoutineClock& RoutineClock::Current() {
    static RoutineClock clock;
    return clock;
}

// After the log the routine reaches its final suspend and counts as done, so an outer routine
// awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    kind = WaitKind::Scaled;
    // An absolute deadline: 0.25 seconds awaited at time 1.0 gives 1.25.
    until = RoutineClock::Current().time + w.seconds;
    suspendFrame = RoutineClock::Current().frame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    kind = WaitKind::Unscaled;
    until = RoutineClock::Current().unscaledTime + w.seconds;
    suspendFrame = RoutineClock::Current().frame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    suspendFrame = RoutineClock::Current().frame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Until;
    condition = std::move(w.condition);
    suspendFrame = RoutineClock::Current().frame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    kind = WaitKind::While;
    condition = std::move(w.condition);
    suspendFrame = RoutineClock::Current().frame;
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine inner) {
    // The inner routine runs at once; when it ends without waiting, the outer
    // one goes straight on.
    Handle h = std::exchange(inner.handle_, {});
    // The handle was taken out of inner, so this frame is either destroyed here or owned by the
    // promise as its child.
    if (h) {
        h.resume();
        if (h.done()) {
            h.destroy();
        } else {
            child = h;
            kind = WaitKind::Child;
        }
    }
    return ChildAwaiter{*this};
}

bool Routine::Ready(const promise_type& p) {
    const auto& clock = RoutineClock::Current();
    // A wait lasts at least until the next frame: begun in frame 7, even a zero-second one is not
    // ready before frame 8.
    if (p.kind != WaitKind::None && p.kind != WaitKind::Child && clock.frame <= p.suspendFrame) return false;
    switch (p.kind) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::Scaled:
            return clock.time >= p.until;
        case WaitKind::Unscaled:
            return clock.unscaledTime >= p.until;
        case WaitKind::Until:
            // An empty condition counts as met, since calling an empty std::function would throw.
            return !p.condition || p.condition();
        case WaitKind::While:
            return !p.condition || !p.condition();
        case WaitKind::Child:
            return false;
    }
    return true;
}

bool Routine::StepHandle(Handle h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    if (p.kind == WaitKind::Child) {
        // When the child ends, the parent resumes in this same call and loses no frame.
        if (StepHandle(p.child)) return true;
        p.child.destroy();
        p.child = {};
    } else if (!Ready(p)) {
        return true;
    }
    // Cleared before resuming, because the body records its next wait in these same fields.
    p.kind = WaitKind::None;
    p.condition = nullptr;
    h.resume();
    return !h.done();
}

void Routine::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::Step() { return StepHandle(handle_); }

}  // namespace Engine
