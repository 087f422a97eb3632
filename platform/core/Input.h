#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Pointer (mouse or touch, one pointer) and key state for the current frame.
// The runner feeds events before each frame; EndFrame clears the edges. A tap
// inside one frame sets both the down and the up edge, each with its position.
class Input {
public:
    static Vector2 mousePosition();
    static Vector2 pressPosition();    // where the last press began
    static Vector2 releasePosition();  // where the last release happened
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // -1, 0 or 1 from the held keys: "Horizontal" (Left/A, Right/D) and
    // "Vertical" (Down/S, Up/W); 0 for another name. No smoothing.
    static float GetAxisRaw(std::string_view axis);

    static void FeedPointerMove(Vector2 p);
    static void FeedPointerDown(Vector2 p);
    static void FeedPointerUp(Vector2 p);
    static void FeedKeyDown(std::string name);
    static void FeedKeyUp(std::string name);
    static void EndFrame();
    static void Reset();
};

}  // namespace Engine
