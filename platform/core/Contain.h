#pragma once

#include <string_view>

namespace Engine {

class Component;

// The runtime's exception boundary. A hook, handler or callback run through
// Contain cannot end the game: whatever it throws is logged as one error line
// naming the exception's type and message, the hook and the object, and the
// caller goes on. Returns false when fn threw.
void ReportContained(std::string_view hook, std::string_view object) noexcept;
void ReportContained(const Component& component, std::string_view hook) noexcept;

template <class F>
bool Contain(std::string_view hook, std::string_view object, F&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        ReportContained(hook, object);
        return false;
    }
}

// A component's own hook: the line names "Type.Hook" and the component's object.
template <class F>
bool Contain(const Component& component, std::string_view hook, F&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        ReportContained(component, hook);
        return false;
    }
}

}  // namespace Engine
