/*
 * Sizes a camera from the edges of a picture and turns pending move requests into steps. Start
 * reads the edges once and fits the size. LateUpdate refits on a changed aspect before it tests
 * the edges, so the tests use the new half width and half height.
 */
#include "battle/CameraControl.h"

#include "platform/core/GameObject.h"

void CameraControl::Start() {
    cam = GetComponent<Engine::Camera>();
    if (Engine::Camera* c = cam.Get()) originAspect = c->aspect();
    if (Engine::SpriteRenderer* focus = focusObjectRenderer.Get()) {
        const Engine::Rect b = focus->WorldBounds();
        minX = b.x;
        maxX = b.x + b.w;
        minY = b.y;
        maxY = b.y + b.h;
    }
    FitSize();
}

// orthographicSize is half the visible height. A picture 20 wide with a margin of 1 and an aspect
// of 1.5 gives 18 / 3 = 6, so half the visible width is 9. OriginCameraSize leaves the size as it
// was.
void CameraControl::FitSize() {
    Engine::Camera* c = cam.Get();
    if (!c) return;
    const float aspect = c->aspect();
    if (controlType == ControlType::ConstantWidth && aspect > 0)
        c->orthographicSize = (maxX - minX - 2 * offsetX) / (2 * aspect);
    else if (controlType == ControlType::ConstantHeight)
        c->orthographicSize = (maxY - minY - 2 * offsetY) / 2;
}

void CameraControl::LateUpdate() {
    Engine::Camera* c = cam.Get();
    if (!c) return;
    if (const float aspect = c->aspect(); aspect != originAspect) {
        FitSize();
        originAspect = aspect;
    }
    const Engine::Vector3 at = transform().position();
    const float halfWidth = c->orthographicSize * c->aspect();
    const float halfHeight = c->orthographicSize;
    Engine::Vector3 to = at;
    if (moveX != 0) {
        const bool room = moveX > 0 ? at.x + halfWidth < maxX - offsetX : at.x - halfWidth > minX + offsetX;
        if (room) to.x += moveX * dragSpeed;
        // A request lasts for one LateUpdate, even when the edge refused it.
        moveX = 0;
    }
    if (moveY != 0) {
        const bool room = moveY > 0 ? at.y + halfHeight < maxY - offsetY : at.y - halfHeight > minY + offsetY;
        if (room) to.y += moveY * dragSpeed;
        moveY = 0;
    }
    if (to.x != at.x || to.y != at.y) transform().SetPosition(to);
}
