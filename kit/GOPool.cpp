/*
 * Keeps a fixed or growing stock of object copies and lends them out. Free copies wait in a ring
 * buffer and leave in the order they came; a lent copy sits in the in-use slot whose index is its
 * poolId, so it can be found again without a search. Get moves a copy from the ring to its slot,
 * and SetBack moves it the other way. The resize policy decides what happens when the ring is
 * empty.
 */
#include "kit/PoolObject.h"
#include "kit/TheObjectPool.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace WickerTools {
namespace {

TheObjectPool::IPoolObject* Listener(PoolObject& copy) {
    return copy.gameObject().GetComponent<TheObjectPool::IPoolObject>();
}

}  // namespace

TheObjectPool::GOPool::GOPool(std::string a_tag, std::vector<std::string> templates, int a_size,
                              Pool::EResizePolicy a_resize, Engine::Transform* a_parent)
    : m_templates(std::move(templates)), m_tag(std::move(a_tag)), m_resize(a_resize) {
    // With invalid arguments the pool stays unbuilt and Get gives nullptr; this also keeps the
    // modulo operations on the template list and the ring from dividing by zero.
    if (m_templates.empty() || a_size <= 0 || m_tag.empty()) return;
    m_built = true;
    m_availableObjects.resize(static_cast<size_t>(a_size));
    m_objectsInUse.resize(static_cast<size_t>(a_size));
    // The holder must exist before the loop, since AddObject parents each copy to it.
    Engine::GameObject* holder = Engine::GameObject::Create(m_tag, a_parent);
    m_poolTransform.Reset(holder);
    for (int id = 0; id < a_size; ++id) AddObject(id);
}

void TheObjectPool::GOPool::AddObject(int id) {
    // Templates take turns: with two templates and the cursor at 2, the index is 0 and the cursor
    // becomes 1.
    const size_t index = m_cursor % m_templates.size();
    m_cursor = index + 1;
    const std::string& templateName = m_templates[index];
    Engine::GameObject* copy = Engine::Runtime::Current().Instantiate(templateName);
    if (!copy) {
        Engine::Log::Error("[ERROR] Error while adding objects to the pool!");
        return;
    }
    copy->SetName(templateName);
    auto* pooled = copy->GetComponent<PoolObject>();
    if (!pooled) return;
    // The id must equal the index of the copy's in-use slot; Get and SetBack rely on that.
    pooled->Init(m_tag, id);
    copy->transform().SetParent(&m_poolTransform->transform(), true);
    copy->SetActive(false);
    Enqueue(pooled);
}

void TheObjectPool::GOPool::Enqueue(PoolObject* copy) {
    if (m_freeCount == m_availableObjects.size()) {
        // Only growth of the pool gets here: re-lay the ring one slot larger.
        std::vector<Engine::Ref<PoolObject>> ring(m_availableObjects.size() + 1);
        // Unrolls the ring from its head: with three full slots and the head at 1, slots 1, 2, 0
        // move to 0, 1, 2, and the new copy goes to 3.
        for (size_t i = 0; i < m_freeCount; ++i)
            ring[i] = m_availableObjects[(m_freeHead + i) % m_availableObjects.size()];
        m_availableObjects = std::move(ring);
        m_freeHead = 0;
    }
    // With 3 slots, the head at 2 and 2 free copies, the next one goes to (2 + 2) % 3 = 1.
    m_availableObjects[(m_freeHead + m_freeCount) % m_availableObjects.size()].Reset(copy);
    ++m_freeCount;
}

PoolObject* TheObjectPool::GOPool::Dequeue() {
    while (m_freeCount > 0) {
        Engine::Ref<PoolObject> next = std::move(m_availableObjects[m_freeHead]);
        m_availableObjects[m_freeHead].Reset();
        m_freeHead = (m_freeHead + 1) % m_availableObjects.size();
        --m_freeCount;
        if (PoolObject* copy = next.Get()) return copy;  // a destroyed copy is dropped
    }
    return nullptr;
}

void TheObjectPool::GOPool::ForceBackNewest() {
    PoolObject* newest = nullptr;
    size_t newestSlot = 0;
    for (size_t i = 0; i < m_objectsInUse.size(); ++i) {
        PoolObject* copy = m_objectsInUse[i].Get();
        // The strict comparison keeps the lower slot when two times are equal.
        if (copy && (!newest || copy->activationTime > newest->activationTime)) {
            newest = copy;
            newestSlot = i;
        }
    }
    if (!newest) {
        Engine::Log::Error("[ERROR] RemoveObjectFromUse:( " + m_tag + " -1");
        return;
    }
    if (auto* listener = Listener(*newest)) listener->PoolEndPlay();
    m_objectsInUse[newestSlot].Reset();
    // The copy goes straight into the ring, so the Dequeue that follows in Get can hand it out
    // again.
    newest->gameObject().SetActive(false);
    Enqueue(newest);
}

void TheObjectPool::GOPool::ResizeInUse(size_t length) {
    if (length <= m_objectsInUse.size()) {
        Engine::Log::Error("[ERROR] Unable to shrink Array! You may implement it if you want!");
        return;
    }
    m_objectsInUse.resize(length);
}

Engine::GameObject* TheObjectPool::GOPool::Get(Engine::Vector3 position, float rotation, bool a_setPosAndRot) {
    if (!m_built) return nullptr;
    if (m_freeCount == 0) {
        switch (m_resize) {
            case Pool::EResizePolicy::REUSE:
                ForceBackNewest();
                break;
            case Pool::EResizePolicy::GROW: {
                // The old slot count becomes the new id, and growing by one gives that id its
                // slot. The slot must be there before Get stores the copy below.
                const size_t id = m_objectsInUse.size();
                AddObject(static_cast<int>(id));
                ResizeInUse(id + 1);
                break;
            }
            case Pool::EResizePolicy::LIMIT:
                break;
        }
    }
    PoolObject* copy = Dequeue();
    if (!copy) return nullptr;
    Engine::GameObject& go = copy->gameObject();
    // Placement comes before activation, so the object is already in position when it becomes
    // active.
    if (a_setPosAndRot) {
        go.transform().SetPosition(position);
        go.transform().SetRotation(rotation);
    }
    go.SetActive(true);
    // The slot is filled before PoolBeginPlay, so a listener that returns its object at once is
    // found by SetBack.
    if (copy->poolId >= 0 && static_cast<size_t>(copy->poolId) < m_objectsInUse.size())
        m_objectsInUse[static_cast<size_t>(copy->poolId)].Reset(copy);
    if (auto* listener = Listener(*copy)) listener->PoolBeginPlay();
    return &go;
}

// Acts on the copy registered in the slot, so an object that is not lent out is left alone.
void TheObjectPool::GOPool::SetActive(PoolObject* a_object, bool a_on) {
    if (!a_object || a_object->poolId < 0 || static_cast<size_t>(a_object->poolId) >= m_objectsInUse.size()) return;
    if (PoolObject* copy = m_objectsInUse[static_cast<size_t>(a_object->poolId)].Get())
        copy->gameObject().SetActive(a_on);
}

// a_object must not be null. Returning the same copy twice is harmless to the ring, because the
// second call finds an empty slot.
void TheObjectPool::GOPool::SetBack(PoolObject* a_object) {
    const int id = a_object->poolId;
    if (id < 0 || static_cast<size_t>(id) >= m_objectsInUse.size()) {
        Engine::Log::Error("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: " + std::to_string(id) +
                           " Capacity: " + std::to_string(m_objectsInUse.size()));
        return;
    }
    Engine::Ref<PoolObject>& slot = m_objectsInUse[static_cast<size_t>(id)];
    PoolObject* copy = slot.Get();
    if (!copy) return;  // free already
    // Emptied before the listener runs, so a nested SetBack from PoolEndPlay stops at the check
    // above.
    slot.Reset();
    if (auto* listener = Listener(*copy)) listener->PoolEndPlay();
    if (Engine::GameObject* holder = m_poolTransform.Get())
        copy->gameObject().transform().SetParent(&holder->transform(), false);
    copy->gameObject().SetActive(false);
    Enqueue(copy);
}

// Destroys both free and lent copies. The holder object and the number of slots remain.
void TheObjectPool::GOPool::Clear() {
    while (PoolObject* copy = Dequeue()) Engine::Object::Destroy(&copy->gameObject());
    for (auto& slot : m_objectsInUse) {
        if (PoolObject* copy = slot.Get()) Engine::Object::Destroy(&copy->gameObject());
        slot.Reset();
    }
}

// Counts the holder's children, so a lent copy is included as long as nobody has moved it to
// another parent.
int TheObjectPool::GOPool::Count() const {
    const Engine::GameObject* holder = m_poolTransform.Get();
    return holder ? holder->transform().childCount() : 0;
}

}  // namespace WickerTools
