#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace WickerTools {
class GameNotificationsManager;
}

// The game's persistent front for local notifications: when it starts it
// initialises the notification service on the same object (which schedules
// the reminders by itself) and then queues the one notice of the game's own,
// the river crossing being ready. One per run; later copies remove their object.
class NotificationManager : public Engine::Component {
public:
    static constexpr int kObstacleNotificationId = 7;
    static constexpr const char* kObstacleTitle = "Hey Hero!";
    static constexpr const char* kObstacleText = "The river crossing is ready! Get on with your adventure!";

    static NotificationManager* Instance() { return m_instance.Get(); }
    // Queues the crossing notice `seconds` from now; only in a level scene.
    void CreateObstacleNotification(int seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<WickerTools::GameNotificationsManager> m_gameNotificationsManager;
    bool m_isInit = false;
    static inline Engine::Ref<NotificationManager> m_instance;
};
