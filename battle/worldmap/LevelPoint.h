#pragma once

#include "battle/worldmap/DashLine.h"
#include "battle/worldmap/Path2D.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <string_view>

// One level on the world map: its number, its animator state ("Completed",
// "Locked", "Selected", "Opening", "Completion_part_1", "Completion_part_2",
// "Show"), the path and the dotted line to the next point. Built by
// LevelsMap.Init from the saved level; the picture follows the state.
class LevelPoint : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> _levelNumber;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Path2D> _path;
    Engine::Ref<DashLine> _dashLine;
    Engine::Ref<Engine::Image> _picture;
    Engine::Ref<Engine::CanvasGroup> _group;

    int Number = 0;
    int ZoneId = 0;
    bool IsCompleted = false;

    void Init(int index, int currentLevelNumber, int zoneId);
    void ChangeState(std::string_view state);
    float GetCurrentAnimationTotalTime() const;
    void PlayShow();
    void SetAlpha(float alpha);
    std::string_view State() const;

    // The picture a state shows.
    static const char* SpriteFor(std::string_view state);

private:
    Engine::Routine Drop();

    bool _isPlayingShow = false;
    Engine::Vector2 _startPos;
    float _deltaPosY = 0;
};
