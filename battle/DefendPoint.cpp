/*
 * Lays out a row of slot objects under the point and hands them out by index, falling back on the
 * point itself.
 */
#include "battle/DefendPoint.h"

#include "platform/core/GameObject.h"

#include <string>

void DefendPoint::SetPoints(int count) {
    const float f = count == 2 ? 1.5f : 1.f;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* slot = Engine::GameObject::Create("Slot" + std::to_string(i), &transform());
        // Centres the row: three slots land at -0.5, 0 and 0.5, two at -0.375 and 0.375.
        const float x = f * ((static_cast<float>(i) - static_cast<float>(count) * 0.5f + 0.5f) * 0.5f);
        slot->transform().SetLocalPosition({x, 0, 0});
    }
}

Engine::Transform& DefendPoint::GetFreeDefendPosition(int index) {
    const auto& children = transform().Children();
    if (index >= 0 && static_cast<size_t>(index) < children.size())
        return children[static_cast<size_t>(index)]->transform();
    return transform();
}

Engine::Transform& DefendPoint::GetFreeDefendPosition() { return transform(); }
