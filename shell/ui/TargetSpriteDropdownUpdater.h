#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class HDropdown;

// Shows the "open" sprite on a dropdown's target image while its list is
// open and the normal one once a value is picked.
class TargetSpriteDropdownUpdater : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _targetImage;
    Engine::Sprite _normal;
    Engine::Sprite _select;

    void Change();
    void SetSelected();
    void SetNormal();
    void ValueChange(int index);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<HDropdown> _dropdown;
    bool _isChangeValue = false;
};
