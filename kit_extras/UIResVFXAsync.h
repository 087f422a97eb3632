#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace WickerTools {

// One flying reward icon: it scatters from where it was made, flies along a
// curve to the destination shrinking as it goes, punches the destination,
// plays its sound and destroys itself (and the burst's container when it
// carries it, which only the last icon does).
class UIResVFXAsync : public Engine::Component {
public:
    Engine::Vector3 DistortRange{180, 150, 0};
    float EndScale = 0.3f;
    float SmallDelay = 0.08f;
    float DistortDuration = 0.35f;
    float PathDuration = 0.6f;
    Engine::Vector3 MiddlePointOffset{-1, 2, 0};
    std::string AudioSound;
    bool m_ignoreTimeScale = false;

    void SetDistort(int a_index, Engine::Transform* a_dest, Engine::GameObject* a_bunchGO,
                    std::function<void()> a_onCompleteAction);
    void SetStarPath(Engine::Transform* Destination);
    void OnStarLanded(Engine::Transform* Destination);
    static void DoPunchScale(Engine::Transform* StarParent);

private:
    int m_idx = 0;
    Engine::Ref<Engine::GameObject> m_bunch;
    std::function<void()> m_onCompleteAction;
};

}  // namespace WickerTools
