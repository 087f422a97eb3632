/*
 * Keeps an obstacle's presence on the map in step with its record in the save, and opens the
 * obstacle window on a tap, passing itself as the second argument.
 */
#include "castle/ObstacleView.h"

#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <memory>

bool ObstacleView::Cleared(const std::string& name) {
    const Saver* saver = Game::Data::saver;
    return saver && std::any_of(saver->obstacles.begin(), saver->obstacles.end(),
                                [&name](const ObstacleData& o) { return o.name == name; });
}

void ObstacleView::RemoveObstacle() {
    // Callers have to save the record first; without it the obstacle stays as it is.
    if (!Cleared(Obstacle)) return;
    gameObject().SetActive(false);
    if (Engine::GameObject* on = TurnOn.Get()) on->SetActive(true);
}

void ObstacleView::OpenTapWindow(UIHandler& host, Engine::GameObject& /*tapped*/) {
    if (const Engine::GameObject* road = Road.Get(); road && !road->activeInHierarchy()) return;
    host.CreateWindowNamed(
        "HWRiver", std::make_shared<ObjectArray>(ObjectArray{std::any(), std::any(Engine::Ref<ObstacleView>(this))}));
}
