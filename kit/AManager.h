#pragma once

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <string>

namespace WickerTools {

// Base of the kit's manager components: at most one live instance per T,
// reached through I() (which creates one on demand). The first instance runs
// Init once, may survive scene loads, and raises e_onInitComplete; any later
// instance destroys its object and logs "Two singletons at a time!".
template <class T>
class AManager : public Engine::Component {
public:
    using InitComplete = Engine::Delegate<>;

    static T* I() {
        if (!Exist()) Create();
        return m_instance.Get();
    }
    static bool Exist() { return m_instance.IsValid(); }

    // Destroys the manager's object (now, or at the end of the frame); Exist is false at once.
    static void Destroy(bool a_immediate) {
        if (T* live = m_instance.Get(); live && live->gameObject().IsAlive()) {
            if (a_immediate)
                Engine::Object::DestroyImmediate(&live->gameObject());
            else
                Engine::Object::Destroy(&live->gameObject());
        }
        m_instance.Reset();
    }

    // Raised each time a first instance finishes Init.
    static inline Engine::Event<> e_onInitComplete;

    void Awake() override {
        if (!Exist()) {
            if (!m_initialized) InternalInit();
            m_instance.Reset(static_cast<T*>(this));
        } else if (m_instance.Get() != this) {
            Engine::Object::Destroy(&gameObject());
            Engine::Log::Error("Two singletons at a time!", m_instance->gameObject().Name());
        }
    }
    void OnDestroy() override { OnDestroyRoutine(); }

protected:
    virtual bool DontDOnLoad() const { return false; }
    virtual void OnDestroyRoutine() {}
    virtual void Init() {}

    static void Create() {
        auto* go = Engine::GameObject::Create(std::string(Engine::SimpleTypeName<T>()));
        T* added = go->AddComponent<T>();
        m_instance.Reset(added);
    }

    void InternalInit() {
        if (DontDOnLoad()) Engine::Object::DontDestroyOnLoad(&gameObject());
        Init();
        m_initialized = true;
        e_onInitComplete.Invoke();
    }

    // For an Init that must publish its instance before it returns.
    void PublishSelf() { m_instance.Reset(static_cast<T*>(this)); }

    bool m_initialized = false;

private:
    static inline Engine::Ref<T> m_instance;
};

}  // namespace WickerTools
