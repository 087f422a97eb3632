#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The battle camera's sizing: when created it picks the orthographic size
// for the screen's shape (tablet, wide or normal). cameraClamp puts the
// bottom edge of the view at world y -1.25.
class CameraScaler : public Engine::Component {
public:
    static constexpr float kTabletAspect = 20.f / 27.f;
    static constexpr float kWideAspect = 0.5f;
    static constexpr float kBottomEdgeY = -1.25f;

    static inline Engine::Ref<CameraScaler> instance;

    float _tabletSize = 8;
    float _wideSize = 6.1f;
    float _normalSize = 6.8f;

    // The size for a screen of that aspect (width / height).
    float SizeFor(float aspect) const;
    void cameraClamp();

    void Awake() override;
    void OnDestroy() override;
};
