/*
 * Drains SDL's event queue into Input and paces frames by SDL's millisecond clock. Input receives
 * events in the order they were queued. WaitForNextFrame needs a start time from
 * MillisecondsSinceStart, since both read the same counter.
 */
#include "platform/render/WindowEvents.h"

#include "platform/core/Input.h"

#include <SDL.h>

#include <string>

namespace Engine {

WindowEvents::Result WindowEvents::Poll() {
    Result r;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                r.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                Input::FeedPointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-downs; dropping them makes a hold one press.
                if (!e.key.repeat) Input::FeedKeyDown(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                Input::FeedKeyUp(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                // Both flags can be set by one Poll, and their order is then lost.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) r.minimized = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) r.restored = true;
                break;
            default:
                break;
        }
    }
    return r;
}

uint64_t WindowEvents::MillisecondsSinceStart() { return SDL_GetTicks64(); }

void WindowEvents::WaitForNextFrame(uint64_t frameStartMs, uint32_t frameMs) {
    uint64_t now = SDL_GetTicks64();
    // The comparison keeps the unsigned subtraction from wrapping after an overrun. With a start
    // of 1000 and 16 ms frames, 1010 sleeps 6 ms and 1020 not at all.
    if (now < frameStartMs + frameMs) SDL_Delay(static_cast<uint32_t>(frameStartMs + frameMs - now));
}

}  // namespace Engine
