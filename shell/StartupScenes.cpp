/*
 * Turns a saved level into a level scene name and registers the builders that fill the scenes.
 * LevelSceneName and RegisterStartupScenes both form names from "Lvl" and a number from 1 to
 * kLevelSceneCount, so a clamped name still matches a registered scene. The preloader's builder
 * makes the data object and the services first, then the loading screen.
 */
#include "shell/StartupScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/GameInstance.h"
#include "shell/LoadingBar.h"
#include "shell/PreloaderController.h"

#include <algorithm>

using namespace Engine;

int LevelSceneNumber(int savedLevel) {
    // Compared before adding one, so the largest int does not overflow.
    if (savedLevel < 0) return 1;
    // Saved level 18 passes this test and becomes 19, the last scene; 19 and above give 19 as
    // well.
    if (savedLevel >= kLevelSceneCount) return kLevelSceneCount;
    return savedLevel + 1;
}

std::string LevelSceneName(int savedLevel) {
    const int number = LevelSceneNumber(savedLevel);
    std::string name = "Lvl" + std::to_string(number);
    // The same range as the clamp in LevelSceneNumber; the two must change together or the warning
    // no longer matches the clamping.
    if (savedLevel < 0 || savedLevel >= kLevelSceneCount)
        Log::Warning("Saved level " + std::to_string(savedLevel) + " has no level scene; playing " + name);
    return name;
}

void AddShellSceneObjects() {
    GameObject* data = GameObject::Create("Data");
    data->AddComponent<Game::Data>();
    data->AddComponent<DataManager>();
}

namespace {

void BuildPreloader(Scene&) {
    AddShellSceneObjects();
    CreatePublisherObject();
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    GameObject::Create("GameInstance")->AddComponent<GameInstance>();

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
    image->SetFillAmount(0);
    auto* bar = back->AddComponent<LoadingBar>();
    // The bar component sits on the background object but is given the image of the child, the
    // part whose fill amount starts at zero.
    bar->m_image = image;
    screen->AddComponent<PreloaderController>()->_loadingBar = bar;
}

}  // namespace

void RegisterStartupScenes(Runtime& runtime) {
    runtime.RegisterScene(std::string(kPreloaderScene), BuildPreloader);
    // Scene numbers start at 1, so the upper bound is inclusive.
    for (int number = 1; number <= kLevelSceneCount; ++number)
        runtime.RegisterScene("Lvl" + std::to_string(number), [](Scene&) { AddShellSceneObjects(); });
}
