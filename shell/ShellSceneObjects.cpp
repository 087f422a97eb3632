#include "shell/ShellSceneObjects.h"

#include "platform/core/GameObject.h"
#include "shell/DataManager.h"
#include "shell/GameData.h"

using namespace Engine;

void AddShellSceneObjects() {
    GameObject* data = GameObject::Create("Data");
    data->AddComponent<Game::Data>();
    data->AddComponent<DataManager>();
}
