#pragma once

#include "platform/core/Ref.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

// A callback with identity: two delegates are equal when they call the same
// member function on the same object, or are copies of one lambda delegate.
// This gives multicast removal the "remove the same callback" meaning.
// When the target (or an Owned lambda's owner) is an engine object, the
// delegate holds its life cell and does nothing once the object is gone.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class C>
    Delegate(C* target, void (C::*method)(Args...))
        : fn_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          target_(target),
          type_(&typeid(C)),
          life_(LifeOf(target)) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_.data(), &method, sizeof(method));
    }

    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>) Delegate(F&& f)
        : fn_(std::forward<F>(f)), id_(NextId()) {}

    // A lambda delegate tied to an owner, so RemoveOwner can drop it.
    template <class O, class F>
    static Delegate Owned(const O* owner, F&& f) {
        Delegate d(std::forward<F>(f));
        d.owner_ = owner;
        d.life_ = LifeOf(owner);
        return d;
    }

    void operator()(Args... args) const {
        if (fn_ && Live()) fn_(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const void* Owner() const { return owner_ ? owner_ : target_; }
    // False once the engine object it is bound to has been destroyed.
    bool Live() const { return !life_ || life_->alive; }

    bool operator==(const Delegate& o) const {
        if (id_ != 0 || o.id_ != 0) return id_ == o.id_;
        return target_ == o.target_ && type_ == o.type_ && methodBytes_ == o.methodBytes_;
    }

private:
    template <class T>
    static std::shared_ptr<LifeCell> LifeOf(const T* object) {
        if constexpr (requires { object->LifeCellOf(); })
            return object ? object->LifeCellOf() : nullptr;
        else
            return nullptr;
    }

    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    const void* owner_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<char, 16> methodBytes_{};
    uint64_t id_ = 0;
    std::shared_ptr<LifeCell> life_;
};

// Multicast callback list. Invoke calls the list as it was when the call began
// (like an immutable invocation list): handlers may add or remove handlers,
// which takes effect from the next call. Removal takes the last equal copy.
// Handlers whose engine object is gone are skipped and dropped.
template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    void Add(Handler handler) {
        DropStale();
        Mutable().push_back(std::move(handler));
    }
    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    // Removes the last added copy equal to handler; false when there is none.
    bool Remove(const Handler& handler) {
        if (!list_) return false;
        auto it = std::find(list_->rbegin(), list_->rend(), handler);
        if (it == list_->rend()) return false;
        auto index = std::distance(it, list_->rend()) - 1;
        auto& list = Mutable();
        list.erase(list.begin() + index);
        return true;
    }

    // Removes every handler bound to owner (a member delegate's object or an Owned lambda's owner).
    void RemoveOwner(const void* owner) {
        if (!list_) return;
        auto& list = Mutable();
        list.erase(std::remove_if(list.begin(), list.end(), [owner](const Handler& h) { return h.Owner() == owner; }),
                   list.end());
    }

    void Clear() { list_.reset(); }
    bool Empty() const { return Count() == 0; }
    // Live handlers only.
    size_t Count() const {
        if (!list_) return 0;
        return static_cast<size_t>(
            std::count_if(list_->begin(), list_->end(), [](const Handler& h) { return h.Live(); }));
    }

    void Invoke(Args... args) const {
        DropStale();
        if (!list_ || list_->empty()) return;
        auto snapshot = list_;  // keeps the list alive and unchanged while handlers run
        for (const auto& h : *snapshot)
            if (h.Live()) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    // Before a call, never after: a handler may destroy the event's owner.
    void DropStale() const {
        if (!list_ || std::all_of(list_->begin(), list_->end(), [](const Handler& h) { return h.Live(); })) return;
        auto& list = Mutable();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return !h.Live(); }), list.end());
    }

    std::vector<Handler>& Mutable() const {
        if (!list_)
            list_ = std::make_shared<std::vector<Handler>>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<std::vector<Handler>>(*list_);
        return *list_;
    }

    mutable std::shared_ptr<std::vector<Handler>> list_;
};

}  // namespace Engine
