#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

// Fits the orthographic camera on its object to a focus picture (its width or
// its height, less margins), refits when the aspect changes, and applies
// requested steps after the frame's updates without leaving the picture (the
// edge test comes before the step, so the last step may pass the margin).
class CameraControl : public Engine::Component {
public:
    enum class ControlType { ConstantWidth = 0, ConstantHeight = 1, OriginCameraSize = 2 };

    ControlType controlType = ControlType::ConstantWidth;
    Engine::Ref<Engine::SpriteRenderer> focusObjectRenderer;
    float offsetX = 0, offsetY = 0;
    float dragSpeed = 2;
    float maxX = 0, minX = 0, maxY = 0, minY = 0;
    float moveX = 0, moveY = 0;
    Engine::Ref<Engine::Camera> cam;
    float originAspect = 0;

    void Start() override;
    void LateUpdate() override;

    void MoveX(float distance) { moveX = distance; }
    void MoveY(float distance) { moveY = distance; }

private:
    void FitSize();
};
