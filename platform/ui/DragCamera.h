#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class Camera;

// Pans the camera on its object by pointer drags. The camera's world
// position stays between lowerLimit and upperLimit (per axis); the level may
// move the upper limit at run time and the camera is pulled inside at once.
// A press on a UI element does not drag, and a drag that stays within
// dragThreshold window pixels moves nothing, so it stays a tap for others.
class DragCamera : public Component {
public:
    Vector2 lowerLimit{-1000, -1000};
    Vector2 upperLimit{1000, 1000};
    float dragThreshold = 10;

    void SetUpperLimit(Vector2 limit);
    // True from the moment the current (or last) gesture passed the threshold
    // until the next press.
    bool dragged() const { return dragged_; }
    bool dragging() const { return pressed_ && dragged_; }

    // Keeps the camera inside the limits.
    void Clamp();

    void Update() override;

private:
    void Move(Vector2 window);

    bool pressed_ = false;
    bool dragged_ = false;
    Vector2 pressWindow_;
    Vector3 pressCamera_;
};

}  // namespace Engine
