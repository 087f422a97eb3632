/*
 * Plays a skeletal figure on a UI element and paints it as filled polygons. Update picks the clock
 * and hands the step to Advance, which moves the player and passes its events to the game object
 * as messages. Draw then takes the player's current pose and maps it from figure units to window
 * pixels.
 */
#include "platform/ui/UIArmature.h"

#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/RectTransform.h"

#include <any>

namespace Engine {

UIArmature* UIArmature::Build(std::string_view armatureName, std::string_view dataSet, GameObject& target) {
    RectTransform::Of(target);
    auto* a = target.AddComponent<UIArmature>();
    a->SetFigure(ArmatureFactory::Shared().Figure(armatureName, dataSet));
    // Raycasts pass over the figure, so presses reach what lies beneath it.
    a->raycastTarget = false;
    return a;
}

void UIArmature::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void UIArmature::Advance(float dt) {
    const auto events = player_.Advance(dt);
    // A message handler may destroy this component. The reference is checked before each event,
    // and the events are held in a local, so the loop can stop without touching dead members.
    const Ref<Component> self(this);
    for (const ArmatureEvent& e : events) {
        if (!self) return;
        gameObject().SendMessage(e.type, std::any(e));
    }
}

void UIArmature::Draw(IRenderer& renderer, const RectF& rect, const DrawState& state) {
    const auto& figure = player_.figure();
    RectTransform* rt = rectTransform();
    if (!figure || figure->Empty() || !rt) return;
    const Vector2 scale = rt->CanvasScale();
    // Divisions by the scale follow, and a figure flattened on one axis has nothing to show.
    if (scale.y == 0 || scale.x == 0) return;
    // Window pixels per figure unit; the pivot's place in the (flipped) rectangle.
    const float k = state.pixelsPerUnit / scale.y;
    // With k 0.5 and scale (-25, 25), kx is -12.5 and ky is 12.5: the sign of the scale does the
    // mirroring, and flipX turns it once more.
    const float kx = k * scale.x * (flipX ? -1.f : 1.f), ky = k * scale.y;
    const Vector2 pivot = rt->pivot();
    // The window rectangle carries no sign, so on a mirrored axis the pivot is measured from the
    // other side. A pivot's y counts from the bottom, window y from the top.
    const float px = rect.x + (scale.x >= 0 ? pivot.x : 1 - pivot.x) * rect.w;
    const float py = rect.y + (scale.y >= 0 ? 1 - pivot.y : pivot.y) * rect.h;
    const Color tint = Tinted(state.alpha);
    player_.CurrentPose(pose_);
    figure->ForEachPolygon(
        pose_,
        [&](std::span<const Vector2> pts, Color c) {
            points_.clear();
            for (Vector2 p : pts) points_.push_back({p.x, p.y});
            renderer.FillPolygon(points_, c * tint);
        },
        ArmatureMatrix{kx, 0, 0, -ky, px, py});
}

}  // namespace Engine
