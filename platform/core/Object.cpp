/*
 * Gives each engine object its id, liveness cell and storage, and passes destruction requests on
 * to the current Runtime. The static entry points test IsLive first, so a null or already dead
 * object is ignored before any Runtime is looked up.
 */
#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectArena.h"
#include "platform/core/Runtime.h"

namespace Engine {
namespace {
int64_t NextObjectId() {
    static int64_t next = 1;
    return next++;
}
}  // namespace

// The cell sits in the arena too, beside the cells of the objects made
// before and after it.
Object::Object() : id_(NextObjectId()), life_(std::allocate_shared<LifeCell>(ArenaAllocator<LifeCell>())) {}
// Handles share the cell, so they read empty even after this block is reused.
Object::~Object() { MarkDead(); }

void* Object::operator new(size_t size) { return AllocateObject(size); }
// The virtual destructor makes size that of the most derived type, matching what operator new
// received.
void Object::operator delete(void* block, size_t size) { ReleaseObject(block, size); }

void Object::Destroy(GameObject* object, float delay) {
    if (IsLive(object)) Runtime::Current().QueueDestroy(*object, delay);
}
void Object::Destroy(Component* component, float delay) {
    if (IsLive(component)) Runtime::Current().QueueDestroy(*component, delay);
}
void Object::DestroyImmediate(GameObject* object) {
    if (IsLive(object)) Runtime::Current().DestroyNow(*object);
}
void Object::DestroyImmediate(Component* component) {
    if (IsLive(component)) Runtime::Current().DestroyNow(*component);
}
void Object::DontDestroyOnLoad(GameObject* object) {
    if (IsLive(object)) Runtime::Current().MoveToPersistent(*object);
}

}  // namespace Engine
