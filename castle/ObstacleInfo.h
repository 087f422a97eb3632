#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/di/IInjectable.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/Saver.h"

#include <string>

class FogController;
class IResourceController;
class ObstacleView;

// The pickaxe panel of a rock obstacle: it shows the saved pickaxes and the
// rocks broken so far; one pickaxe breaks the rock, which hides the obstacle
// and moves the fog to the obstacle's fog place. The obstacle's record joins
// the save with the first broken rock (a record means the obstacle is gone).
// Placed hidden in the level interface; shown by a world tap through
// UserClick when a scene listens with it.
class ObstacleInfo : public Engine::Component, public Engine::IInjectable {
public:
    IResourceController* _pickController = nullptr;
    FogController* _fogController = nullptr;
    Engine::Sprite _enabledRock = "rock_broken", _disabledRock = "rock_whole";
    Engine::Ref<Engine::GameObject> _rockParent;
    Engine::Ref<Engine::TextLabel> _pickCount;

    void Inject(Engine::DiContainer& container) override;
    void Start() override { HideUnitInfo(); }

    void UserClick(Engine::GameObject* obj, const std::string& text);
    void ShowUnitInfo(ObstacleView& view);
    void UsePick();
    void UsePickAds();
    void HideUnitInfo();

    const ObstacleData& Record() const { return _obstacle; }
    ObstacleView* Shown() const { return _hv.Get(); }

private:
    void Refresh();
    void Break();

    ObstacleData _obstacle;
    Engine::Ref<ObstacleView> _hv;
};
