#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Answers of the device stand-ins, delivered on the main loop as an SDK's
// callbacks are: a posted answer runs at the end of the first frame whose
// unscaled time has reached its due time (delay 0: the frame it was asked
// in). The queue lives with the running engine; without one it waits for
// RunAll (tests that have no engine).
class DeviceCallQueue {
public:
    static void Post(double delaySeconds, std::function<void()> answer);
    // Runs every answer that is due now, in due order (equal times: post order).
    static void RunDue();
    // Runs every waiting answer regardless of its time.
    static void RunAll();
    static size_t Pending();
    static void Clear();
};

}  // namespace Engine
