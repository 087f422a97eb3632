#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/LoadingBar.h"

// The loading screen of the first scene. When it starts it fills its bar
// towards 0.9, waits frame by frame until the advert service is ready, fills
// the bar and loads the level scene of the saved level. It waits without a
// time-out; nothing is retried.
class PreloaderController : public Engine::Component {
public:
    Engine::Ref<LoadingBar> _loadingBar;

    void Start() override;
    Engine::Routine LoadAsyncMain();
};
