#pragma once

#include "battle/worldmap/HeroMarker.h"
#include "battle/worldmap/LevelPoint.h"
#include "battle/worldmap/LocationZone.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

// The world map's content: zones of level points and the hero marker. Init
// builds the states from the new saved level L (the point numbered L was just
// won); LevelCompleted plays the victory, opens the next zone (waiting for
// the reward popup to raise ON_OPENING_NEXT_ZONE), draws the dotted line,
// walks the marker and raises onNextLevel with L + 1.
class LevelsMap : public Engine::Component {
public:
    static constexpr float kPopupDelay = 1;
    static constexpr float kAfterPopupDelay = 0.15f;
    static constexpr float kAfterSelectDelay = 0.45f;

    std::vector<Engine::Ref<LocationZone>> _locationZones;
    Engine::Ref<HeroMarker> _heroMarker;

    Engine::Event<int> onNextLevel;

    int CurrentLevel() const { return _currentLevel; }
    const std::vector<Engine::Ref<LevelPoint>>& Points() const { return _points; }
    // The point with that 1-based number; none when there is no such point.
    LevelPoint* PointNumbered(int number) const;

    void Init(int dataLevel);
    void LevelCompleted();
    void JumpToNextLevel();
    // Vertical scroll position of the map (0 bottom, 1 top).
    float MapPosition() const;
    int GetZoneId(int number) const;

    void Awake() override;
    void OnDestroy() override;

private:
    LocationZone* ZoneOf(const LevelPoint* point) const;
    void ToNextLevel();
    void DashLineAnimationEnd();
    void OnOpeningNextZone();
    void DrawWonLine();
    Engine::Routine Completed();
    Engine::Routine AfterZonePopup();
    Engine::Routine AfterLine();
    Engine::Routine Select();

    std::vector<Engine::Ref<LevelPoint>> _points;
    int _currentLevel = 0;
    int _nextLevel = 0;
    bool _waitingForZone = false;
};
