/*
 * Moves each cloud by its own layer's speed along one shared direction, and wraps it by local x
 * alone.
 */
#include "battle/CloudAnimation.h"

#include "platform/core/GameObject.h"

void CloudAnimation::FixedUpdate() {
    const float length = _direction.Magnitude();
    // A direction of zero length gives a zero step instead of a division by zero.
    const Engine::Vector2 step = length > 0 ? _direction / length : Engine::Vector2{};
    for (const CloudLayer& layer : _cloudLayers)
        for (const auto& ref : layer._clouds) {
            Engine::GameObject* cloud = ref.Get();
            if (!cloud) continue;
            Engine::Transform& t = cloud->transform();
            const Engine::Vector3 local = t.localPosition();
            // The wrap comes one unit early: with _endPosX 10, a cloud at local x 9 jumps back.
            if (local.x < layer._endPosX - 1)
                t.SetLocalPosition(local + Engine::Vector3(step * layer._speed));
            else
                t.SetLocalPosition({layer._startPosX, local.y, 0});
        }
}
