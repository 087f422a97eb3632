/*
 * Turns the exception being handled into one error log line with its type, message, hook and
 * object. Both reporters must run inside a catch block, because the type and message are read from
 * the exception in flight and not passed in. The component form builds a "Type.Hook" label and
 * hands it to the string form.
 */
#include "platform/core/Contain.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <string>
#include <typeinfo>

namespace Engine {
namespace {

std::string CurrentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown exception";
    int status = 0;
    // The demangled buffer is malloc'd, or null on failure, so the raw name is the fallback and
    // std::free accepts either.
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    return name;
}

std::string CurrentExceptionMessage() {
    try {
        // Rethrowing recovers the typed object; with no exception in flight this would call
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

}  // namespace

void ReportContained(std::string_view hook, std::string_view object) noexcept {
    try {
        std::string line = CurrentExceptionType();
        std::string message = CurrentExceptionMessage();
        std::replace(message.begin(), message.end(), '\n', ' ');  // one line, whatever the message holds
        if (!message.empty()) line += ": " + message;
        line += " (in " + std::string(hook);
        if (!object.empty()) line += " of '" + std::string(object) + "'";
        line += ")";
        Log::Error(line, object);
    } catch (...) {
        // Out of memory while reporting: nothing more can be said.
    }
}

void ReportContained(const Component& component, std::string_view hook) noexcept {
    try {
        std::string where = std::string(component.TypeName()) + "." + std::string(hook);
        ReportContained(where, component.gameObject().Name());
    } catch (...) {
    }
}

}  // namespace Engine
