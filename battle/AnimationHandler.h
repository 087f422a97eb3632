#pragma once

#include "battle/HAnimationType.h"
#include "battle/SpecAttackPreviewVFX.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <any>
#include <string>

// The level scene's effect player: on ON_PLAY_SIMPLE_VFX it places a copy of
// the effect template at the requested point, offset per kind, and plays it.
// Its only memory is the last random cell of the plain attack, so two plain
// hits in a row never show in the same spot.
class AnimationHandler : public Engine::Component {
public:
    std::string _prefabVFX = "vfx/simple";  // template carrying a SimpleVFX
    Engine::Vector2 _center, _right1, _right2, _upRight, _downRight;
    int _defaultAttackCell = 0;
    bool _defaultAttackFlip = false;
    bool _flip = false;
    HAnimationType _animation = HAnimationType::ATTACK_DEFAULT;
    Engine::Ref<SpecAttackPreviewVFX> _preview;

    void Awake() override;
    void OnDestroy() override;
#ifdef WICKER_DEV_TOOLS
    void Update() override;
#endif

    void OnPlay(const std::any& payload);
    void Play(const AnimationSpecData& request);

    // Draws a cell 1..4 different from _defaultAttackCell and stores it;
    // returns its offset and mirror flag.
    Engine::Vector2 NextDefaultCell(bool& mirrored);
};
