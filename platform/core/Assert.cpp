/*
 * Sends failed checks to one replaceable, process-wide handler; the default logs an error at the
 * caller's location and, in debug builds, aborts unless WICKER_ASSERT_CONTINUE is set.
 */
#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <string>

namespace Engine {
namespace {

Assert::Handler& CurrentHandler() {
    static Assert::Handler handler = [](std::string_view expr, std::source_location where) {
        Log::Write(LogLevel::Error, "Check failed: " + std::string(expr), {}, where);
#ifndef NDEBUG
        if (std::getenv("WICKER_ASSERT_CONTINUE") == nullptr) std::abort();
#endif
    };
    return handler;
}

}  // namespace

void Assert::Fail(std::string_view expr, std::source_location where) { CurrentHandler()(expr, where); }

Assert::Handler Assert::SetHandler(Handler handler) {
    // Moved out so a caller can put the old handler back later.
    auto old = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return old;
}

}  // namespace Engine
