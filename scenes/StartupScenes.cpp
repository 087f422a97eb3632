/*
 * Registers the loading scene and a numbered scene for each level. Registration only stores the
 * builders; objects are created when a scene loads. In the loading scene the preloader drives the
 * bar and asks the advert service, through a callback, whether it may go on.
 */
#include "scenes/StartupScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "shell/LevelSceneName.h"
#include "shell/LoadingBar.h"
#include "shell/PreloaderController.h"
#include "shell/ShellSceneObjects.h"

#include <string>

using namespace Engine;

namespace {

void BuildPreloader(Scene&) {
    AddShellSceneObjects();
    CreatePublisherObject();
    AddKeptShellObjects();

    GameObject* screen = GameObject::Create("LoadingScreen");
    RectTransform::Of(*screen);
    screen->AddComponent<Canvas>();
    GameObject* back = GameObject::Create("LoadingBar", &screen->transform());
    RectTransform::Of(*back).Place({0.5f, 0.2f}, {0, 0}, {800, 56});
    back->AddComponent<Image>()->SetSprite("progress_bar_back");
    GameObject* fill = GameObject::Create("Fill", &back->transform());
    RectTransform::Of(*fill).Stretch(4, 4, 4, 4);
    auto* image = fill->AddComponent<Image>();
    image->SetSprite("progress_bar_fill");
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    // The fill starts empty, so no full bar shows before the loading bar first sets it.
    image->SetFillAmount(0);
    auto* bar = back->AddComponent<LoadingBar>();
    bar->m_image = image;
    auto* preloader = screen->AddComponent<PreloaderController>();
    preloader->_loadingBar = bar;
    // Asked through a callback, so the preloader itself needs no knowledge of the advert service.
    preloader->readyToLoad = [] { return AdsManager::Ready(); };
}

}  // namespace

void RegisterStartupScenes(Runtime& runtime) {
    runtime.RegisterScene(std::string(kPreloaderScene), BuildPreloader);
    // Names run from "Lvl1" up to and including the scene count, matching the saved level plus
    // one.
    for (int number = 1; number <= kLevelSceneCount; ++number)
        runtime.RegisterScene("Lvl" + std::to_string(number), [](Scene&) {
            AddShellSceneObjects();
            AddServicesSceneObjects();
        });
}
