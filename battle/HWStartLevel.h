#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

// The "Level {0}" banner of a level scene's start, opened by the window host
// with [saved level + 1]. It zooms the battle camera (the one the drag camera
// moves) out and back in over 1.3 s; its close control hides it, and 1 s
// later the top HUD panel shows and the window goes.
class HWStartLevel : public Widget {
public:
    static constexpr float kZoomOutSeconds = 1.15f;
    static constexpr float kZoomBackSeconds = 0.15f;
    static constexpr float kHideSeconds = 1;

    Engine::Ref<Engine::TextLabel> _levelCaption;

    void Init(const ObjectArrayPtr& param) override;
    void Hide() override;
    void OnClose() { Hide(); }
    void OnDestroy() override;

private:
    Engine::Routine Zoom(float size);
    Engine::Routine DestroyDelay(float time);

    Engine::Ref<Engine::Camera> _camera;
    float _cameraSize = 0;
    bool _zooming = false;
    bool _hiding = false;
};
