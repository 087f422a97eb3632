/*
 * Forwards a component's calls to its game object and to the current runtime, which runs its
 * coroutines, and derives short type names. The transform and tag calls need an attached game
 * object.
 */
#include "platform/core/Component.h"

#include "platform/core/Runtime.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <typeindex>

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed when the runtime hears of it; without a game object, only the
    // flag changes.
    if (gameObject_ && IsAlive()) Runtime::Current().OnComponentEnabledChanged(*this);
}

std::string_view SimpleTypeName(const std::type_info& type) {
    // Map entries stay in place as others are added, so the returned views remain valid.
    static std::map<std::type_index, std::string> cache;
    std::type_index key(type);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; free() also accepts the null of a failure.
    std::free(demangled);
    // "WickerTools::AManager<Audio>" -> "AManager", "WickerTools::Audio" -> "Audio".
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    // Runs after the template arguments are cut, because a "::" inside them would be found first.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return cache.emplace(key, std::move(name)).first->second;
}

std::string_view Component::TypeName() const { return SimpleTypeName(typeid(*this)); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& handle) {
    if (handle) Runtime::Current().StopRoutine(handle.id);
}
void Component::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }

}  // namespace Engine
