/*
 * Runs the panel for a clicked obstacle and records its breaks. ShowUnitInfo remembers the view in
 * _hv and copies its saved record, or a new one, into _obstacle. UsePick and UsePickAds do nothing
 * until then; both end in Break, which raises the index, writes it to the save and redraws.
 */
#include "castle/ObstacleInfo.h"

#include "battle/FogController.h"
#include "castle/IResourceController.h"
#include "castle/ObstacleView.h"
#include "castle/PickController.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "shell/GameData.h"

#include <algorithm>

namespace {

// Points into the saver's vector, so use it at once: a later push_back may invalidate it.
ObstacleData* SavedRecord(const std::string& name) {
    Saver* saver = Game::Data::saver;
    if (!saver) return nullptr;
    auto it = std::find_if(saver->obstacles.begin(), saver->obstacles.end(),
                           [&name](const ObstacleData& o) { return o.name == name; });
    return it == saver->obstacles.end() ? nullptr : &*it;
}

}  // namespace

void ObstacleInfo::Inject(Engine::DiContainer& container) {
    if (!_pickController) _pickController = container.TryResolve<PickController>();
    if (!_fogController) _fogController = container.TryResolve<FogController>();
}

void ObstacleInfo::HideUnitInfo() { gameObject().SetActive(false); }

void ObstacleInfo::UserClick(Engine::GameObject* obj, const std::string& /*text*/) {
    // Hiding first means that a click on anything but an obstacle closes the panel.
    HideUnitInfo();
    if (!obj) return;
    if (ObstacleView* view = obj->GetComponentInParent<ObstacleView>()) ShowUnitInfo(*view);
}

void ObstacleInfo::ShowUnitInfo(ObstacleView& view) {
    _hv = &view;
    const ObstacleData* saved = SavedRecord(view.Obstacle);
    _obstacle = saved ? *saved : ObstacleData(view.Obstacle);
    Refresh();
    gameObject().SetActive(true);
}

void ObstacleInfo::Refresh() {
    const Saver* saver = Game::Data::saver;
    if (Engine::TextLabel* l = _pickCount.Get()) l->SetText(std::to_string(saver ? saver->picks : 0));
    Engine::GameObject* rocks = _rockParent.Get();
    if (!rocks) return;
    int i = 0;
    // An index of 2 lights children 0 and 1; a child without an image still takes up a position.
    for (const auto& child : rocks->transform().Children()) {
        if (auto* image = child->GetComponent<Engine::Image>())
            image->SetSprite(i < _obstacle.index ? _enabledRock : _disabledRock);
        ++i;
    }
}

void ObstacleInfo::UsePick() {
    // Spend comes last in the test, so no pick is lost when no obstacle is shown.
    if (!_hv || !_pickController || !_pickController->Spend(1)) return;
    Break();
}

void ObstacleInfo::UsePickAds() {
    if (_hv) Break();
}

void ObstacleInfo::Break() {
    ++_obstacle.index;
    if (ObstacleData* saved = SavedRecord(_obstacle.name))
        saved->index = _obstacle.index;
    else if (Game::Data::saver)
        Game::Data::saver->obstacles.push_back(_obstacle);
    Refresh();
    // Only the step from 0 to 1 removes the obstacle and moves the fog; other values just update
    // the save and the rocks.
    if (_obstacle.index != 1) return;
    if (ObstacleView* view = _hv.Get()) {
        view->gameObject().SetActive(false);
        if (_fogController) _fogController->SetPosition(view->FogIndex);
    }
    HideUnitInfo();
}
