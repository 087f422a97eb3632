/*
 * Creates the configuration singleton from a template in a coroutine: leave if it exists, wait a
 * frame, then instantiate.
 */
#include "kit_extras/Configs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace WickerTools {

namespace {
// The instantiation completes at the end of the frame it was asked in.
Engine::GameObject* StartInstantiate(const std::string& path) {
    auto& rt = Engine::Runtime::Current();
    if (!rt.HasTemplate(path)) {
        Engine::Log::Error("Unable to find the Configs template: " + path);
        return nullptr;
    }
    return rt.Instantiate(path);
}
}  // namespace

// The path is taken by value because the coroutine resumes a frame later, when the caller's string
// may be gone.
Engine::Routine Configs::Load(std::string path) {
    if (Exist()) co_return;
    co_await Engine::NextFrame{};
    StartInstantiate(path);
}

Engine::Routine Configs::Load(std::shared_ptr<CancellationToken> token, std::string path, std::string* error) {
    if (error) error->clear();
    if (Exist()) co_return;
    co_await Engine::NextFrame{};
    // The token is read once, after the wait, so a later cancel has no effect.
    if (token && token->cancelled) {
        if (error) *error = "cancelled";
        co_return;
    }
    if (!StartInstantiate(path) && error) *error = "Unable to find the Configs template: " + path;
}

}  // namespace WickerTools
