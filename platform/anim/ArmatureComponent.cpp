/*
 * Ties a skeletal player to an object in the world. Update moves the player on and passes its
 * events to the object as messages, while the drawing and bounds methods ask the player for the
 * current pose and map its polygons through the transform. ToWorld defines that mapping, and the
 * matrices for bounds and drawing are derived from it, so a change there reaches culling, screen
 * rectangles and drawing alike.
 */
#include "platform/anim/ArmatureComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>

namespace Engine {

void ArmatureComponent::SetFigure(std::shared_ptr<const ArmatureFigure> figure) {
    player_.SetFigure(std::move(figure));
}

const std::string& ArmatureComponent::armatureName() const {
    // Gives the returned reference something lasting to refer to when no figure is set.
    static const std::string none;
    return player_.figure() ? player_.figure()->name : none;
}

// The comparison acts as an exclusive or: a negative x scale together with flipX cancels out to
// unmirrored.
bool ArmatureComponent::Mirrored() const { return (transform().lossyScale().x < 0) != flipX; }

void ArmatureComponent::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ArmatureComponent::Advance(float dt) {
    // The events are held in a local list, so a handler that starts another animation does not
    // disturb the loop.
    const auto events = player_.Advance(dt);
    if (events.empty()) return;
    // Tested before each send, because gameObject() must not be called once a handler has
    // destroyed this component.
    const Ref<Component> self(this);
    for (const ArmatureEvent& e : events) {
        // A listener may destroy the armature or start another animation.
        if (!self) return;
        gameObject().SendMessage(e.type, std::any(e));
    }
}

// Scales and mirrors first, then rotates, then moves. With scale 2 and a rotation of 90 degrees,
// local (1, 0) becomes (2, 0) and ends up 2 units above the position.
Vector2 ArmatureComponent::ToWorld(Vector2 local) const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const Vector3 p = t.position();
    const float x = local.x * (flipX ? -s.x : s.x), y = local.y * s.y;
    const float r = t.rotation() * std::numbers::pi_v<float> / 180.f;
    if (r == 0) return {p.x + x, p.y + y};
    const float cs = std::cos(r), sn = std::sin(r);
    return {p.x + x * cs - y * sn, p.y + x * sn + y * cs};
}

Rect ArmatureComponent::WorldBounds() const {
    if (!player_.figure() || player_.figure()->Empty()) return {};
    const Rect b = player_.figure()->LocalBounds();
    if (b.Empty()) return {};
    // All four corners are needed, since under rotation or mirroring any of them can be the
    // outermost.
    const Vector2 corners[4] = {ToWorld({b.x, b.y}), ToWorld({b.Right(), b.y}), ToWorld({b.x, b.Bottom()}),
                                ToWorld({b.Right(), b.Bottom()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Images of the unit axes, less the image of the origin, form the columns. Scale 2 without
// rotation at (5, 3) gives {2, 0, 0, 2, 5, 3}.
ArmatureMatrix ArmatureComponent::LocalToWorld() const {
    const Vector2 o = ToWorld({0, 0}), ux = ToWorld({1, 0}) - o, uy = ToWorld({0, 1}) - o;
    return {ux.x, ux.y, uy.x, uy.y, o.x, o.y};
}

Rect ArmatureComponent::PoseBounds() const {
    const auto& figure = player_.figure();
    if (!figure || figure->Empty()) return {};
    player_.CurrentPose(pose_);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first point seeds the bounds; starting from the zeros above would wrongly stretch them
    // to the world origin.
    bool any = false;
    figure->ForEachPolygon(
        pose_,
        [&](std::span<const Vector2> pts, Color) {
            for (Vector2 p : pts) {
                x0 = any ? std::min(x0, p.x) : p.x;
                y0 = any ? std::min(y0, p.y) : p.y;
                x1 = any ? std::max(x1, p.x) : p.x;
                y1 = any ? std::max(y1, p.y) : p.y;
                any = true;
            }
        },
        LocalToWorld());
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

std::optional<Rect> ArmatureComponent::ScreenRect() const {
    const Camera* camera = Camera::main();
    const Rect bounds = PoseBounds();
    // No main camera, no figure or nothing visible in the pose all lead to no rectangle.
    if (!camera || bounds.Empty()) return std::nullopt;
    return camera->View().WorldToWindowRect(bounds);
}

void ArmatureComponent::DrawWorld(const WorldDrawContext& context) {
    const auto& figure = player_.figure();
    if (!figure || figure->Empty()) return;
    // Local units to window pixels is affine: found from three points.
    auto window = [&](Vector2 local) {
        const Vector2 w = ToWorld(local);
        const PointF p = context.ToWindow(PointF{w.x, w.y});
        return Vector2{p.x, p.y};
    };
    // Subtracting o removes the translation, which would otherwise be counted in both axes and
    // again in the offset.
    const Vector2 o = window({0, 0}), ux = window({1, 0}) - o, uy = window({0, 1}) - o;
    const ArmatureMatrix toWindow{ux.x, ux.y, uy.x, uy.y, o.x, o.y};
    player_.CurrentPose(pose_);
    figure->ForEachPolygon(
        pose_,
        [&](std::span<const Vector2> pts, Color c) {
            // The buffer is a member so that its capacity is reused from polygon to polygon and
            // frame to frame.
            points_.clear();
            for (Vector2 p : pts) points_.push_back({p.x, p.y});
            context.renderer.FillPolygon(points_, c * color);
        },
        toWindow);
}

}  // namespace Engine
