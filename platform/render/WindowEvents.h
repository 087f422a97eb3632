#pragma once

#include <cstdint>

namespace Engine {

// Pumps the window system's events once a frame: pointer and keys go to
// Input, and the caller learns of quit, minimise and restore.
class WindowEvents {
public:
    struct Result {
        bool quit = false;
        bool minimized = false;
        bool restored = false;
    };
    Result Poll();

    static uint64_t MillisecondsSinceStart();
    // Sleeps so a frame that began at frameStartMs lasts about frameMs.
    static void WaitForNextFrame(uint64_t frameStartMs, uint32_t frameMs);
};

}  // namespace Engine
