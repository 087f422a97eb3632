/*
 * Keeps one persistent object that queues the river crossing notice through a notification
 * service. Awake settles which instance stays, Start finds and initialises the service, and
 * requests are accepted only after that.
 */
#include "services/NotificationManager.h"

#include "kit/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "services/GameNotificationsManager.h"
#include "shell/LevelSceneName.h"

using namespace Engine;

namespace {

// The castle view exists exactly while a level scene ("Lvl1".."Lvl19") is loaded.
bool InLevelScene() {
    if (!Runtime::HasCurrent()) return false;
    const std::string& name = Runtime::Current().ActiveScene().name();
    // Whole names are compared, so "Lvl1" does not match "Lvl10", and "Lvl0" is no level.
    for (int i = 1; i <= kLevelSceneCount; ++i)
        if (name == "Lvl" + std::to_string(i)) return true;
    return false;
}

}  // namespace

void NotificationManager::Awake() {
    if (m_instance && m_instance.Get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    m_instance.Reset(this);
    Object::DontDestroyOnLoad(&gameObject());
}

void NotificationManager::Start() {
    if (m_instance.Get() != this) return;
    m_gameNotificationsManager.Reset(GetComponent<WickerTools::GameNotificationsManager>());
    if (auto* service = m_gameNotificationsManager.Get()) service->Initialize(std::nullopt, std::nullopt);
    m_isInit = true;
}

void NotificationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the instance that stays.
    if (m_instance.Get() == this) m_instance.Reset();
}

void NotificationManager::CreateObstacleNotification(int seconds) {
    auto* service = m_gameNotificationsManager.Get();
    // A request that comes too early or outside a level is dropped, not kept for later.
    if (!m_isInit || !service || !InLevelScene()) return;
    service->CreateNotification(kObstacleNotificationId, kObstacleTitle, kObstacleText,
                                DateTime::Now().AddSeconds(seconds));
}
