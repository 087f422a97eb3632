/*
 * Turns the authored entries into live pools and routes static requests to the right one by tag.
 * Init fills both lookup tables and finds the camera, and must run before the static calls can
 * find anything. Get and PlayVFX hand out copies; PutBack finds the way home through the tag
 * stored in the copy itself. RuntimeAdd is the way in for pools wanted after Init, and shares
 * Register with it.
 */
#include "kit/TheObjectPool.h"

#include "kit/ExtensionMethods.h"
#include "kit/PoolObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace WickerTools {
namespace {

void LogNoPool(const TheObjectPool& manager, std::string_view tag) {
    Engine::Log::Error(manager.gameObject().Name() + " [ERROR] Unable to Find Pool with TAG: " + std::string(tag));
}

}  // namespace

void TheObjectPool::Init() {
    for (const auto& ref : m_sceneObjects) {
        Engine::GameObject* go = ref.Get();
        // For objects that share a name the first in the list is kept. The table stores the
        // reference, not the raw pointer, and resolves it again at each lookup.
        if (go && !m_scenObjTable.contains(go->Name())) m_scenObjTable.emplace(go->Name(), ref);
    }
    for (const Pool& entry : m_pools) {
        // This has to come before the probe, because front() on an empty vector is undefined.
        if (entry.templates.empty()) continue;
        if (!CarriesPoolObject(entry.templates.front())) {
            Engine::Log::Error("[ERROR] Missing PoolObject component! " + entry.tag);
            continue;
        }
        // A repeated tag keeps its first pool: entries "sparks" of size 1 and then 4 leave one
        // pool of size 1. Testing here also avoids building a second set of copies just to discard
        // it.
        if (m_poolsTable.contains(entry.tag)) continue;
        Register(entry.tag, entry.templates, entry.size, entry.resize);
    }
    // The camera is looked up once. Without it Init still completes and the pools work, but
    // PlayVFX gives nothing.
    m_cam = ExtensionMethods::MainCamera();
    if (!m_cam) Engine::Log::Error("Unable to find main Camera on the scene!", gameObject().Name());
}

bool TheObjectPool::CarriesPoolObject(const std::string& templateName) {
    auto& rt = Engine::Runtime::Current();
    if (!rt.HasTemplate(templateName)) return false;
    // Built under an inactive holder, so none of the probe's components wake.
    Engine::GameObject* probe = Engine::GameObject::Create("[PoolProbe]");
    probe->SetActive(false);
    Engine::GameObject* copy = rt.Instantiate(templateName, &probe->transform());
    // The answer must be read before the probe is destroyed, because the copy is its child.
    const bool carries = copy && copy->GetComponent<PoolObject>() != nullptr;
    Engine::Object::DestroyImmediate(probe);
    return carries;
}

void TheObjectPool::Register(const std::string& tag, const std::vector<std::string>& templates, int size,
                             Pool::EResizePolicy resize) {
    // The pool is held by pointer, so what FindPool returns keeps its address as further pools are
    // registered.
    m_poolsTable.emplace(tag, std::make_unique<GOPool>(tag, templates, size, resize, &transform()));
}

TheObjectPool::GOPool* TheObjectPool::FindLivePool(std::string_view a_tag) {
    auto it = m_poolsTable.find(a_tag);
    return it == m_poolsTable.end() ? nullptr : it->second.get();
}

TheObjectPool::GOPool* TheObjectPool::FindPool(std::string_view a_tag) {
    // Exist() is asked before I(), so a query without a manager ends here. An unknown tag gives
    // null without a log entry, which lets Has use this as a plain question.
    return Exist() && !a_tag.empty() ? I()->FindLivePool(a_tag) : nullptr;
}

Engine::GameObject* TheObjectPool::Get(std::string_view a_tag, bool a_setPosAndRot) {
    return Get(a_tag, {}, 0.f, a_setPosAndRot);
}

Engine::GameObject* TheObjectPool::Get(std::string_view a_tag, Engine::Vector3 position, float rotation,
                                       bool a_setPosAndRot) {
    if (!Exist() || a_tag.empty()) return nullptr;
    TheObjectPool* manager = I();
    GOPool* pool = manager->FindLivePool(a_tag);
    if (!pool) {
        LogNoPool(*manager, a_tag);
        return nullptr;
    }
    return pool->Get(position, rotation, a_setPosAndRot);
}

Engine::GameObject* TheObjectPool::PlayVFX(std::string_view a_id, Engine::Vector3 a_pos, float a_rot) {
    if (!Exist()) return nullptr;
    const Engine::Camera* cam = I()->m_cam.Get();
    // Visibility is tested before the pool is touched, so an effect nobody would see takes no copy
    // from a limited pool and, under REUSE, cuts no running one short.
    if (!cam || !ExtensionMethods::IsOnScreen(cam, a_pos, 0, 0)) return nullptr;
    return Get(a_id, a_pos, a_rot, true);
}

void TheObjectPool::PutBack(PoolObject* a_object) {
    if (!Exist()) {
        Engine::Log::Error("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists.");
        return;
    }
    // Liveness comes first because the next steps read poolTag from the object.
    if (!Engine::IsLive(a_object)) {
        Engine::Log::Error("[ERROR] Trying to return NULL Object to the pool!");
        return;
    }
    TheObjectPool* manager = I();
    GOPool* pool = manager->FindLivePool(a_object->poolTag);
    if (!pool) {
        LogNoPool(*manager, a_object->poolTag);
        return;
    }
    pool->SetBack(a_object);
}

bool TheObjectPool::Has(std::string_view a_tag) { return FindPool(a_tag) != nullptr; }

void TheObjectPool::SetActive(std::string_view a_tag, PoolObject* a_object, bool a_on) {
    if (!a_object) return;
    if (GOPool* pool = FindPool(a_tag)) pool->SetActive(a_object, a_on);
}

Engine::GameObject* TheObjectPool::GetSceneObject(std::string_view a_tag) {
    if (!Exist() || a_tag.empty()) return nullptr;
    const auto& table = I()->m_scenObjTable;
    auto it = table.find(a_tag);
    return it == table.end() ? nullptr : it->second.Get();
}

const std::string* TheObjectPool::GetMaterial(int a_index) {
    if (!Exist()) return nullptr;
    const auto& materials = I()->m_materials;
    // A negative index is refused before the cast to an unsigned type. The result points into
    // m_materials, so it holds only until that vector changes.
    if (a_index < 0 || static_cast<size_t>(a_index) >= materials.size()) return nullptr;
    return &materials[static_cast<size_t>(a_index)];
}

Engine::Transform* TheObjectPool::GetTransform() { return Exist() ? &I()->transform() : nullptr; }

void TheObjectPool::Add(std::string_view a_template, int a_amount, Pool::EResizePolicy a_resize) {
    if (!Engine::Runtime::Current().HasTemplate(a_template)) return;
    // The name is compared with the entries' tags, not their template lists, so a template used
    // under another tag can still be added.
    for (const Pool& entry : m_pools)
        if (entry.tag == a_template) return;
    m_pools.push_back(Pool{std::string(a_template), {std::string(a_template)}, a_amount, a_resize});
}

void TheObjectPool::RuntimeAdd(std::string_view a_template, int a_amount, Pool::EResizePolicy a_resize) {
    // Only live pools count here; an authored entry of the same name that never became a pool does
    // not block the call. The template's name becomes the tag.
    if (!Engine::Runtime::Current().HasTemplate(a_template) || FindLivePool(a_template)) return;
    const std::string tag(a_template);
    Register(tag, {tag}, a_amount, a_resize);
}

}  // namespace WickerTools
