#pragma once

#if WICKER_DEV_TOOLS

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "shell/ui/HButton.h"

// Developer test bench of the button looks: V and B fade the image, Q, W and
// E put the test button in NORMAL, SELECTED and DISABLED.
class TestUIMain : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<HButton> _btnTest;

    void Update() override;
    void OnClick();
};

#endif
