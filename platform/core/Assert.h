#pragma once

#include <functional>
#include <source_location>
#include <string_view>

namespace Engine {

// The project assert. A failed check goes to the handler: debug builds abort,
// tests install a recorder, release builds log and the caller returns its
// safe default. Never a bare assert() in game code.
class Assert {
public:
    using Handler = std::function<void(std::string_view expr, std::source_location where)>;
    static void Fail(std::string_view expr, std::source_location where = std::source_location::current());
    // Returns the previous handler.
    static Handler SetHandler(Handler handler);
};

}  // namespace Engine

// Evaluates to the condition, so it reads: if (!WICKER_CHECK(x)) return {};
#define WICKER_CHECK(cond) ((cond) ? true : (::Engine::Assert::Fail(#cond), false))
