#pragma once

#include <memory>

namespace Engine {

// Shared liveness cell of an engine object: reads true until the object is
// destroyed. The object owns one; handles keep it alive past the object.
struct LifeCell {
    bool alive = true;
};

// Non-owning handle to a destroyable engine object. Reads as empty once the
// object is destroyed, so it is safe to keep across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : cell_(other.Cell()), ptr_(other.Get()) {}

    void Reset(T* object = nullptr) {
        if (object) {
            cell_ = object->LifeCellOf();
            ptr_ = object;
        } else {
            cell_.reset();
            ptr_ = nullptr;
        }
    }

    bool IsValid() const { return cell_ && cell_->alive; }
    explicit operator bool() const { return IsValid(); }
    T* Get() const { return IsValid() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    const std::shared_ptr<LifeCell>& Cell() const { return cell_; }

private:
    std::shared_ptr<LifeCell> cell_;
    T* ptr_ = nullptr;
};

}  // namespace Engine
