#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace Engine {

class GameObject;
class Component;

// Base of everything the engine can destroy: a name, an instance id and the
// liveness cell that handles (Ref<T>) observe.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Engine objects are allocated from the object arena (ObjectArena.h).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, size_t, std::align_val_t align) { ::operator delete(block, align); }
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int64_t InstanceId() const { return id_; }
    bool IsAlive() const { return alive_; }
    const std::shared_ptr<LifeCell>& LifeCellOf() const { return life_; }

    // Destroy at the end of the frame (or after delay seconds of scaled time).
    static void Destroy(GameObject* object, float delay = 0);
    static void Destroy(Component* component, float delay = 0);
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

protected:
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    friend class Runtime;
    bool alive_ = true;  // the cell's value, read without leaving the object
    int64_t id_;
    std::shared_ptr<LifeCell> life_;
    std::string name_;
};

// True when the handle's object is live (the engine's "!= null" test).
template <class T>
bool IsLive(const T* object) {
    return object != nullptr && object->IsAlive();
}

}  // namespace Engine
