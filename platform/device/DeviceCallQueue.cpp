/*
 * Holds posted answers and runs them in due order at the end of engine frames. Post stamps an
 * answer with its due time and a running number and, if an engine is current, makes sure it has a
 * frame hook that calls RunDue. The queue sits in static state, so answers outlast the engine they
 * were posted under.
 */
#include "platform/device/DeviceCallQueue.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

namespace {

struct Pending {
    double due = 0;
    unsigned long long order = 0;
    std::function<void()> answer;
};

struct Queue {
    std::vector<Pending> items;
    unsigned long long nextOrder = 0;
};

struct State {
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::weak_ptr<int> pump;  // held by the frame hook of the engine that pumps the queue
    const Runtime* runtime = nullptr;
};

State& S() {
    static State s;
    return s;
}

// The frame hook holds the pump token, so the token expires with its engine
// and the next post attaches to the engine running then.
void AttachToEngine() {
    auto& s = S();
    if (!Runtime::HasCurrent()) return;
    Runtime& rt = Runtime::Current();
    // Both tests are needed: a new engine may sit at the address of an ended one, and only the
    // expired token tells them apart.
    if (s.runtime == &rt && !s.pump.expired()) return;
    auto token = std::make_shared<int>(0);
    s.runtime = &rt;
    s.pump = token;
    rt.AddFrameEndHook([token] {
        // After Clear or a later attachment the old hook's token no longer matches, so that hook
        // does nothing.
        if (S().pump.lock() == token) DeviceCallQueue::RunDue();
    });
}

void Run(bool onlyDue) {
    auto& s = S();
    std::shared_ptr<Queue> q = s.queue;
    const double now = Runtime::HasCurrent() ? Time::UnscaledTime() : 0.0;
    std::vector<Pending> ready;
    // Ready answers leave the queue before the first one runs, so an answer may itself call Post;
    // what it posts waits for the next run. At time 0.3, dues of 0.5, 0.2 and 0.2 keep the first
    // and run the other two in post order.
    auto split = std::stable_partition(q->items.begin(), q->items.end(),
                                       [&](const Pending& p) { return onlyDue && p.due > now; });
    std::move(split, q->items.end(), std::back_inserter(ready));
    q->items.erase(split, q->items.end());
    std::sort(ready.begin(), ready.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& p : ready) p.answer();
}

}  // namespace

void DeviceCallQueue::Post(double delaySeconds, std::function<void()> answer) {
    if (!answer) return;
    AttachToEngine();
    auto& s = S();
    const double now = Runtime::HasCurrent() ? Time::UnscaledTime() : 0.0;
    s.queue->items.push_back({now + std::max(0.0, delaySeconds), s.queue->nextOrder++, std::move(answer)});
}

void DeviceCallQueue::RunDue() { Run(true); }
void DeviceCallQueue::RunAll() { Run(false); }
size_t DeviceCallQueue::Pending() { return S().queue->items.size(); }

void DeviceCallQueue::Clear() {
    auto& s = S();
    s.queue = std::make_shared<Queue>();
    s.pump.reset();
    s.runtime = nullptr;
}

}  // namespace Engine
