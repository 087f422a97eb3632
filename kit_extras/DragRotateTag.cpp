/*
 * Turns pointer movement into rotation. A press records whether it hit the model and where it
 * began; each Update then samples the pointer, turns the step since the last sample into DeltaPos
 * and passes its x to Rotate. After release that x shrinks by a tenth per frame until it is
 * practically zero. bMoved tells a drag from a click and is cleared by the first Update after the
 * release, once OnPointerUp has read it.
 */
#include "kit_extras/DragRotateTag.h"

#include "kit/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace WickerTools {

namespace {
constexpr float kFastRotationWindow = 2;
constexpr float kReleaseDamping = 0.9f;
constexpr float kDegToRad = 0.0174532925f;
}  // namespace

void DragRotateTag::Awake() {
    if (!Cam) Cam = Engine::Camera::main();
}

Engine::Vector3 DragRotateTag::UpdatePos(Engine::Vector2 Pos) const {
    Engine::Camera* cam = Cam ? Cam : Engine::Camera::main();
    if (!cam) return {Pos.x, Pos.y, 0};
    const Engine::PointF w = cam->WindowToWorld({Pos.x, Pos.y});
    return {w.x, w.y, 0};
}

void DragRotateTag::SetHeroVisual(Engine::GameObject* GO) {
    HeroVisual.Reset(GO);
    m_restKnown = false;
    if (!Cam) Cam = Engine::Camera::main();
}

void DragRotateTag::OnPointerDown(Engine::PointerEventData& e) {
    bool hit = bUseCanvasRaycater;
    if (!hit && HeroVisual) {
        const Engine::Vector3 world = UpdatePos(e.position);
        for (Engine::Collider2D* c :
             Engine::Physics2D::OverlapPointAll({world.x, world.y}, Engine::Physics2D::AllLayers))
            if (&c->gameObject() == HeroVisual.Get()) hit = true;
    }
    bRaycastHit = hit;
    if (hit) bPointerDown = true;
    DeltaPos = {};
    PrevMousePos = {};
    ClickPos = UpdatePos(e.position);
}

void DragRotateTag::OnPointerUp(Engine::PointerEventData&) {
    if (!bMoved && bPointerDown) OnPointerUpEvent();
    bPointerDown = false;
}

void DragRotateTag::HoldCheck() {
    if (!bPointerDown) {
        bMoved = false;
        DeltaPos.x *= kReleaseDamping;
        return;
    }
    const Engine::Vector3 p = UpdatePos(Engine::UISystem::PointerToWindow(Engine::Input::mousePosition()));
    // A PrevMousePos of practically zero means no sample since the press. The first sample is only
    // stored, because a step measured from the origin would make the model jump.
    if (PrevMousePos.x * PrevMousePos.x + PrevMousePos.y * PrevMousePos.y + PrevMousePos.z * PrevMousePos.z < 1e-10f) {
        PrevMousePos = p;
        return;
    }
    // Moving from x 2 to x 1.4 at speed 10 gives 0.6 x 10 / 3 = 2 degrees.
    DeltaPos = (PrevMousePos - p) * RotationSpeed / 3;
    PrevMousePos = p;
    if (bMoved) return;
    const Engine::Vector3 d = ClickPos - p;
    // This is a squared distance, and the threshold is compared with it unrooted: a
    // ROTATE_THRESHOLD of 4 means 2 world units.
    const float s = d.x * d.x + d.y * d.y + d.z * d.z;
    const auto t = static_cast<float>(Engine::Time::TimeSinceLevelLoad());
    // The sum grows only up to the sample that turns the press into a drag, since the return above
    // skips later ones. More than two seconds after the last drag began, it starts again from 0.
    if (t - LastRotationTime > kFastRotationWindow) {
        CummulativeDeltaPosX = 0;
    } else {
        CummulativeDeltaPosX += s;
        if (CummulativeDeltaPosX >= FastRotationThreshold) {
            EventOnFastRotation();
            CummulativeDeltaPosX = 0;
        }
    }
    bMoved = CheckDragTreshold(s);
    if (bMoved)
        LastRotationTime = t;
    else
        DeltaPos = {};
}

void DragRotateTag::Update() {
    HoldCheck();
    if (bRaycastHit && !Engine::Mathf::Approximately(DeltaPos.x, 0))
        Rotate(DeltaPos.x);
    else
        DeltaPos = {};
}

void DragRotateTag::Rotate(float degrees) {
    Engine::GameObject* visual = HeroVisual.Get();
    if (!visual) return;
    Engine::Transform& tr = visual->transform();
    // The full width is read once per model, before the first turn narrows it; a later reading
    // would take a narrowed scale for the full one.
    if (!m_restKnown) {
        m_restWidth = tr.localScale().x;
        m_restKnown = true;
    }
    if (RotationAxis.z != 0) tr.SetLocalRotation(tr.localRotation() + RotationAxis.z * degrees);
    if (RotationAxis.y != 0) {
        m_yaw = std::fmod(m_yaw + RotationAxis.y * degrees, 360.f);
        Engine::Vector3 s = tr.localScale();
        // At a yaw of 60 the width is half, at 90 it is practically nothing, and at 180 it is full
        // but mirrored.
        s.x = m_restWidth * std::cos(m_yaw * kDegToRad);
        tr.SetLocalScale(s);
    }
}

}  // namespace WickerTools
