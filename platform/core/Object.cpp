#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine {
namespace {
int64_t NextObjectId() {
    static int64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : id_(NextObjectId()), life_(std::make_shared<LifeCell>()) {}
Object::~Object() { life_->alive = false; }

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
