#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/LoadingBar.h"

#include <functional>

// The loading screen of the first scene. When it starts it fills its bar
// towards 0.9, waits frame by frame until the readiness check it was handed
// (the advert service, in the game) says yes, fills the bar and loads the
// level scene of the saved level. It waits without a time-out; nothing is
// retried. Without a check it logs an error and does not wait.
class PreloaderController : public Engine::Component {
public:
    Engine::Ref<LoadingBar> _loadingBar;
    std::function<bool()> readyToLoad;

    void Start() override;
    Engine::Routine LoadAsyncMain();
};
