#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class IRenderer;
class LayoutSettings;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// The UI of the running app: the window size the canvases scale to, the
// layout and drawing of every root canvas, and pointer hits. The event
// system (made with the first canvas) reads the engine input each frame and
// uses this to find the top-most element; a tap that touches no element goes
// to the world tap handler. The app calls DrawAll once per frame after the
// world is drawn.
class UISystem {
public:
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // Pointer positions read from Input are window pixels (y down), as the
    // runner feeds them; with yUp they are screen points (origin bottom-left).
    static void SetPointerYUp(bool yUp);
    static Vector2 PointerToWindow(Vector2 pointer);

    // Called with the press and release points (window pixels) of a tap or
    // drag that began and ended on no UI element.
    using WorldTapHandler = std::function<void(Vector2 pressWindow, Vector2 releaseWindow)>;
    static void SetWorldTapHandler(WorldTapHandler handler);
    static const WorldTapHandler& GetWorldTapHandler();

    // Lays out every active root canvas for the current window size. Only
    // what changed since the last pass is visited (the transforms' layout
    // notices); the results are those of laying out everything.
    static void LayoutAll();
    // Every pass lays out every object (to check the passes that skip
    // against, and to time them).
    static void SetFullLayout(bool full);
    // Lays out and draws every active root canvas (renderer size = window size).
    static void DrawAll(IRenderer& renderer);
    // A UI tree outside the root canvases (world-space canvases): its
    // children are laid out in a parent rectangle of `size` canvas units
    // whose lower-left corner is at window point `bottomLeft`, with k window
    // pixels per canvas unit; then drawn. With `last` (the place of the
    // caller's previous layout of this tree, kept by the caller) a tree in
    // the same place is laid out only where it changed.
    struct SubtreePlace {
        Vector2 bottomLeft;
        Vector2 size;
        float k = 0;
        bool laidOut = false;
    };
    static void LayoutSubtree(GameObject& root, Vector2 bottomLeft, Vector2 size, float k,
                              SubtreePlace* last = nullptr);
    static void DrawSubtree(GameObject& root, IRenderer& renderer, float k);

    // Graphics drawn by the last DrawAll.
    static int LastDrawCount();
    // Objects the last LayoutAll or DrawAll laid out (what had not changed
    // since the pass before is skipped).
    static int LastLayoutVisits();

    // Every raycast target under the point, top-most first (as laid out last).
    static std::vector<RaycastResult> RaycastAll(Vector2 windowPoint);
    static GameObject* TopHit(Vector2 windowPoint);
    static bool IsPointerOverUI(Vector2 windowPoint) { return TopHit(windowPoint) != nullptr; }

    // Active root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
    // Fitters, groups and elements whose settings each pass compares.
    static void WatchLayoutSettings(LayoutSettings* settings);
    static void UnwatchLayoutSettings(LayoutSettings* settings);
};

}  // namespace Engine
