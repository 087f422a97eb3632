#pragma once

#include "battle/worldmap/LevelsMap.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ui/Widget.h"

// The world map window, opened at the end of a won level with [new saved
// level L, may scroll]. It plays the map's walk to the next point and loads
// "Lvl" + (L + 1); from L = _numberLastLevelHasMap on it loads the next
// scene one frame after showing, without animation.
class HWLevelsMap : public Widget {
public:
    Engine::Ref<LevelsMap> _levelsMap;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    int _numberLastLevelHasMap = 19;
    float _valueScrollRectPosition = 0;

    void Init(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show() override;

private:
    void OnNextLevel(int level);
    Engine::Routine StartAnimation();
    Engine::Routine LoadLevel(int level);

    int _level = 0;
};
