/*
 * Builds the shell's objects: a new "Data" object with its two components on each call, and two
 * service objects, each of them skipped when an instance already exists.
 */
#include "shell/ShellSceneObjects.h"

#include "platform/core/GameObject.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/GameInstance.h"

using namespace Engine;

void AddShellSceneObjects() {
    GameObject* data = GameObject::Create("Data");
    data->AddComponent<Game::Data>();
    data->AddComponent<DataManager>();
}

void AddKeptShellObjects() {
    if (!EventManager::instance()) GameObject::Create("EventManager")->AddComponent<EventManager>();
    if (!GameInstance::Exist()) GameObject::Create("GameInstance")->AddComponent<GameInstance>();
}
