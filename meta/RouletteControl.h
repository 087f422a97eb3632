#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"

#include <string_view>

// The turning wheel of the wheel of fortune. Run(slot) starts the spin
// animation, whose events call PositionAdjustment (the wheel then turns the
// shortest way to the slot's angle within timeAdjustment seconds) and End
// (OnEnd with the slot). The wheel's angle is its transform's z rotation;
// the slot views are laid out round the rim at that angle every frame, so
// the turn shows without rotated drawing.
class RouletteControl : public Engine::Component {
public:
    Engine::Event<int> OnEnd;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::RectTransform> rectTransformRoulette;
    int countSlots = 8;
    int selectPrize = 0;
    float selectAngle = 0;
    float speedRotate = 0;
    float timeAdjustment = 3;
    float angleAdjustment = 0;
    // The slot views round the rim, in slot order, at this distance from the
    // centre (canvas units); slot i sits 360 / countSlots x i behind the pointer.
    float rimRadius = 0;

    void Run(int position);
    void PositionAdjustment();
    void End();
    // The signed shortest turn from `from` to `to`, in (-180, 180] degrees.
    static float ShortestAngle(float from, float to);
    float Angle() const;

    // Places the slot views round the rim at the wheel's angle.
    void LayoutRim();

    void OnMessage(std::string_view name, const std::any& arg) override;
    void LateUpdate() override;

private:
    Engine::Routine Adjust();
    void SetAngle(float degrees);
};
