/*
 * Checks that asking the factory for a window under a video driver that does not exist gives null
 * and exactly one logged error.
 */
#include "platform/render/SdlWindowRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/RendererFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

TEST(SdlWindowRenderer, WithoutADisplayCreationFailsGracefully) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because setenv below may invalidate the pointer that getenv returned.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    {
        LogCapture log;
        EXPECT_EQ(CreateRenderer(RendererKind::Window, 540, 960, "Wicker"), nullptr);
        EXPECT_EQ(log.CountContaining("Cannot open a window"), 1);
    }
    if (saved) {
        setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

}  // namespace
}  // namespace Engine
