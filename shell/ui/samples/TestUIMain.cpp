/*
 * Polls released keys each frame to change the image's alpha and the button's state, and answers a
 * click with a log line and a new label. Everything after this include compiles only with
 * WICKER_DEV_TOOLS on.
 */
#include "shell/ui/samples/TestUIMain.h"

#if WICKER_DEV_TOOLS

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "shell/ui/DevKeys.h"
#include "shell/ui/HelperFramework.h"

void TestUIMain::Update() {
    if (DevKeys::Released('V')) HelperFramework::SetAlpha(image.Get(), 0.2f);
    if (DevKeys::Released('B')) HelperFramework::SetAlpha(image.Get(), 1.f);
    // With no button referenced, Q, W and E do nothing.
    if (HButton* b = _btnTest.Get()) {
        if (DevKeys::Released('Q')) b->ChangeState(ButtonState::NORMAL, false);
        if (DevKeys::Released('W')) b->ChangeState(ButtonState::SELECTED, false);
        if (DevKeys::Released('E')) b->ChangeState(ButtonState::DISABLED, false);
    }
}

void TestUIMain::OnClick() {
    Engine::Log::Info("Click", Name());
    if (HButton* b = _btnTest.Get()) b->SetLabel("Test Click");
}

#endif
