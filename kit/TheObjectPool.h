#pragma once

#include "kit/AManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}

namespace WickerTools {

class PoolObject;

// The keyed object pool of a scene: when it initialises it builds one pool per
// authored entry, each pre-filled with inactive copies of its templates (the
// engine's registered templates, by name), hands copies out by tag and takes
// them back. Lives in its scene; every static operation does nothing without
// a live manager and never creates one. Rotations are about z, in degrees.
class TheObjectPool : public AManager<TheObjectPool> {
public:
    // What a component of a pooled copy hears when the copy is handed out and taken back.
    class IPoolObject {
    public:
        virtual ~IPoolObject() = default;
        virtual void PoolBeginPlay() = 0;
        virtual void PoolEndPlay() = 0;
    };

    // An authored pool entry.
    struct Pool {
        enum class EResizePolicy { LIMIT = 0, REUSE = 1, GROW = 2 };
        std::string tag;
        std::vector<std::string> templates;  // the first must carry a PoolObject
        int size = 0;
        EResizePolicy resize = EResizePolicy::LIMIT;
    };

    // One live pool: a first-in first-out queue of free copies and one in-use
    // slot per copy ever made, indexed by the copy's poolId. Copies stay
    // children of the pool's holder object while handed out.
    class GOPool {
    public:
        GOPool(std::string a_tag, std::vector<std::string> templates, int a_size, Pool::EResizePolicy a_resize,
               Engine::Transform* a_parent);

        Engine::GameObject* Get(Engine::Vector3 position, float rotation, bool a_setPosAndRot);
        void SetActive(PoolObject* a_object, bool a_on);
        void SetBack(PoolObject* a_object);
        void Clear();
        // Children of the holder object.
        int Count() const;

        int SlotCount() const { return static_cast<int>(m_objectsInUse.size()); }
        int FreeCount() const { return static_cast<int>(m_freeCount); }
        Engine::GameObject* Holder() const { return m_poolTransform.Get(); }

    private:
        void AddObject(int id);
        void ForceBackNewest();
        void ResizeInUse(size_t length);
        void Enqueue(PoolObject* copy);
        PoolObject* Dequeue();

        std::vector<std::string> m_templates;
        size_t m_cursor = 0;
        std::string m_tag;
        bool m_built = false;
        // Ring buffer of free copies; its capacity is the number of copies made,
        // so handing out and taking back never allocate.
        std::vector<Engine::Ref<PoolObject>> m_availableObjects;
        size_t m_freeHead = 0;
        size_t m_freeCount = 0;
        std::vector<Engine::Ref<PoolObject>> m_objectsInUse;
        Pool::EResizePolicy m_resize;
        Engine::Ref<Engine::GameObject> m_poolTransform;
    };

    // Authored settings, read once by Init.
    std::vector<Pool> m_pools;
    std::vector<Engine::Ref<Engine::GameObject>> m_sceneObjects;
    std::vector<std::string> m_materials;  // material names
    Engine::Ref<Engine::Camera> m_cam;

    static Engine::GameObject* Get(std::string_view a_tag, bool a_setPosAndRot);
    static Engine::GameObject* Get(std::string_view a_tag, Engine::Vector3 position, float rotation,
                                   bool a_setPosAndRot);
    // Like Get, but only for a position on the manager camera's screen.
    static Engine::GameObject* PlayVFX(std::string_view a_id, Engine::Vector3 a_pos, float a_rot);
    static void PutBack(PoolObject* a_object);
    static bool Has(std::string_view a_tag);
    static void SetActive(std::string_view a_tag, PoolObject* a_object, bool a_on);
    static Engine::GameObject* GetSceneObject(std::string_view a_tag);
    // The authored material name at the index, or nothing.
    static const std::string* GetMaterial(int a_index);
    static Engine::Transform* GetTransform();
    // The live pool of a tag, or nothing.
    static GOPool* FindPool(std::string_view a_tag);

    // Appends an entry for a template unless one has its name; entries added
    // after Init never become live pools (use RuntimeAdd).
    void Add(std::string_view a_template, int a_amount, Pool::EResizePolicy a_resize);
    // Builds and registers a live pool for the template at once, unless its tag has one.
    void RuntimeAdd(std::string_view a_template, int a_amount, Pool::EResizePolicy a_resize);

protected:
    void Init() override;

private:
    static bool CarriesPoolObject(const std::string& templateName);
    GOPool* FindLivePool(std::string_view a_tag);
    void Register(const std::string& tag, const std::vector<std::string>& templates, int size,
                  Pool::EResizePolicy resize);

    std::map<std::string, std::unique_ptr<GOPool>, std::less<>> m_poolsTable;
    std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>> m_scenObjTable;
};

}  // namespace WickerTools
