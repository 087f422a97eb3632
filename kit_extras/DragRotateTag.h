#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Camera;
}

namespace WickerTools {

// Turns a model by dragging across its element: a press that hits the model
// (or any press with bUseCanvasRaycater) makes horizontal moves rotate it
// about RotationAxis, easing out after release. A press and release without
// a move past ROTATE_THRESHOLD runs OnPointerUpEvent; quick repeated turns
// add up to EventOnFastRotation. The model is drawn in 2D, so a turn about
// the vertical axis shows as its width (the x scale) following the cosine of
// the angle, and a turn about z as its rotation.
class DragRotateTag : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    Engine::Event<> EventOnFastRotation;
    Engine::Camera* Cam = nullptr;
    Engine::Ref<Engine::GameObject> HeroVisual;
    Engine::Vector3 RotationAxis{0, 1, 0};
    bool bUseCanvasRaycater = false;
    Engine::Vector3 PrevMousePos, DeltaPos, ClickPos;
    bool bRaycastHit = false, bMoved = false, bPointerDown = false;
    float ROTATE_THRESHOLD = 1;
    float RotationSpeed = 10;
    Engine::Event<> OnPointerUpEvent;
    float CummulativeDeltaPosX = 0;
    float LastRotationTime = 0;
    float FastRotationThreshold = 3500;

    void Awake() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void SetHeroVisual(Engine::GameObject* GO);
    bool CheckDragTreshold(float MoveDist) const { return MoveDist > ROTATE_THRESHOLD; }
    // The world point under a window point (z 0); the point itself without a camera.
    Engine::Vector3 UpdatePos(Engine::Vector2 Pos) const;
    // Degrees turned so far about the vertical axis.
    float Yaw() const { return m_yaw; }

private:
    void HoldCheck();
    void Rotate(float degrees);

    float m_yaw = 0;
    float m_restWidth = 1;
    bool m_restKnown = false;
};

}  // namespace WickerTools
