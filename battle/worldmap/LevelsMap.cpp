/*
 * Runs the win sequence as a chain of coroutines, each started by the event that ends the step
 * before. Completed plays the victory, then draws the line or hands over to the zone popup; the
 * line's end starts AfterLine, the end of the marker's path starts Select, and Select asks for the
 * next level. The steps share _currentLevel and _points, which Init fills, so Init has to come
 * before LevelCompleted.
 */
#include "battle/worldmap/LevelsMap.h"

#include "platform/core/Runtime.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <memory>
#include <string>

namespace {
constexpr const char* kNewZoneText = "You opened a <color=#53DC50>New Zone</color>";
}

// The event is static and outlives the map, so OnDestroy takes the handler off again.
void LevelsMap::Awake() { Dispatcher::OnOpeningNextZone += Engine::Delegate<>(this, &LevelsMap::OnOpeningNextZone); }

void LevelsMap::OnDestroy() {
    Dispatcher::OnOpeningNextZone -= Engine::Delegate<>(this, &LevelsMap::OnOpeningNextZone);
}

LevelPoint* LevelsMap::PointNumbered(int number) const {
    if (number < 1 || number > static_cast<int>(_points.size())) return nullptr;
    return _points[static_cast<size_t>(number - 1)].Get();
}

LocationZone* LevelsMap::ZoneOf(const LevelPoint* point) const {
    if (!point || point->ZoneId < 0 || point->ZoneId >= static_cast<int>(_locationZones.size())) return nullptr;
    return _locationZones[static_cast<size_t>(point->ZoneId)].Get();
}

void LevelsMap::Init(int dataLevel) {
    _currentLevel = dataLevel;
    _points.clear();
    for (size_t i = 0; i < _locationZones.size(); ++i) {
        LocationZone* zone = _locationZones[i].Get();
        if (!zone) continue;
        zone->Init(static_cast<int>(i));
        for (auto& p : zone->_levelPoints) {
            LevelPoint* point = p.Get();
            if (!point) continue;
            // The running size of _points is the index, so numbers go on from zone to zone and an
            // empty reference leaves no gap. For saved level 3 the point with index 2 becomes the
            // selected one.
            point->Init(static_cast<int>(_points.size()), dataLevel - 1, static_cast<int>(i));
            _points.push_back(p);
        }
        zone->ChangeState(dataLevel);
        zone->StateUpdate();
    }
    // A level past the last point gives null here, and the marker falls back to its
    // _levelPointHasMapMax.
    if (HeroMarker* marker = _heroMarker.Get()) marker->Setup(PointNumbered(dataLevel), [this] { ToNextLevel(); });
    _nextLevel = dataLevel + 1;
    if (LevelPoint* won = PointNumbered(dataLevel))
        if (DashLine* line = won->_dashLine.Get())
            line->onEnd += Engine::Delegate<>(this, &LevelsMap::DashLineAnimationEnd);
}

float LevelsMap::MapPosition() const {
    const int count = static_cast<int>(_points.size());
    // With 19 points, level 3 gives 3/19, about 0.16, and level 17 gives 17/19; from level 18 on
    // the map sits at the top. An empty map also gives 1, without a division by zero.
    if (_currentLevel + 1 < count) return static_cast<float>(_currentLevel) / static_cast<float>(count);
    return 1;
}

int LevelsMap::GetZoneId(int number) const {
    const LevelPoint* point = PointNumbered(number);
    return point ? point->ZoneId : 0;
}

void LevelsMap::LevelCompleted() { StartCoroutine(Completed()); }

Engine::Routine LevelsMap::Completed() {
    LevelPoint* won = PointNumbered(_currentLevel);
    // The won point is marked before the zone updates, and zone->IsCompleted is read only after
    // that.
    if (won) won->IsCompleted = true;
    LocationZone* zone = ZoneOf(won);
    if (zone) zone->StateUpdate();
    HeroMarker* marker = _heroMarker.Get();
    if (marker) {
        marker->Victory();
        co_await Engine::WaitForSeconds{marker->VictoryAnimationTotalTime()};
        marker->Idle();
    }
    if (zone && zone->IsCompleted) {
        LevelPoint* next = PointNumbered(_currentLevel + 1);
        if (next) {
            if (LocationZone* nextZone = ZoneOf(next)) nextZone->ChangeState("Opening_part_1", 0);
            co_await Engine::WaitForSeconds{kPopupDelay};
            // The flag must be set before the popup is created, because OnOpeningNextZone ignores
            // the event without it, and the direct call below needs it too.
            _waitingForZone = true;
            const size_t after = static_cast<size_t>(zone->_id) + 1;
            const LocationZone* announced = after < _locationZones.size() ? _locationZones[after].Get() : nullptr;
            const FeedbackType kind = announced ? announced->_feedbackType : FeedbackType::ZONE_START_END;
            auto args = std::make_shared<ObjectArray>(ObjectArray{kind, std::string(kNewZoneText)});
            auto* host = Engine::Runtime::Current().FindObjectOfType<UIHandler>();
            // Without a reward popup in the scene nobody would raise the
            // event: the map goes on as if it had been tapped away.
            if (!host || !host->CreateWindowNamed("HWFeedback", args)) OnOpeningNextZone();
            // The sequence goes on in AfterZonePopup, which draws the line itself.
            co_return;
        }
        // The last point has no zone to open, so the next level is asked for at once. The line
        // drawn afterwards ends in Idle, not in a walk, so onNextLevel is not raised a second
        // time.
        JumpToNextLevel();
    }
    DrawWonLine();
}

void LevelsMap::OnOpeningNextZone() {
    // Clearing the flag lets one event through per wait; a repeated one does not start a second
    // walk.
    if (!_waitingForZone) return;
    _waitingForZone = false;
    StartCoroutine(AfterZonePopup());
}

Engine::Routine LevelsMap::AfterZonePopup() {
    co_await Engine::WaitForSeconds{kAfterPopupDelay};
    if (LocationZone* nextZone = ZoneOf(PointNumbered(_currentLevel + 1)))
        nextZone->ChangeState("Opening_part_2", _currentLevel + 1);
    co_await Engine::WaitForSeconds{LocationZone::kOpeningSeconds};
    DrawWonLine();
}

void LevelsMap::DrawWonLine() {
    LevelPoint* won = PointNumbered(_currentLevel);
    if (!won && !_points.empty()) won = _points.back().Get();
    if (won)
        if (DashLine* line = won->_dashLine.Get()) line->DrawLine();
}

void LevelsMap::DashLineAnimationEnd() { StartCoroutine(AfterLine()); }

Engine::Routine LevelsMap::AfterLine() {
    LevelPoint* next = PointNumbered(_currentLevel + 1);
    if (next) {
        next->ChangeState("Opening");
        // The state is changed first, so the length read here is that of "Opening".
        co_await Engine::WaitForSeconds{next->GetCurrentAnimationTotalTime()};
    }
    HeroMarker* marker = _heroMarker.Get();
    if (_currentLevel < static_cast<int>(_points.size())) {
        // The walk's end calls ToNextLevel through the callback given to Setup.
        if (marker) marker->Run();
        if (LevelPoint* won = PointNumbered(_currentLevel)) won->ChangeState("Completion_part_1");
    } else if (marker) {
        marker->Idle();
    }
}

void LevelsMap::ToNextLevel() { StartCoroutine(Select()); }

Engine::Routine LevelsMap::Select() {
    if (LevelPoint* next = PointNumbered(_currentLevel + 1)) next->ChangeState("Selected");
    LevelPoint* won = PointNumbered(_currentLevel);
    float wait = kAfterSelectDelay;
    if (won) {
        won->ChangeState("Completion_part_2");
        // A completion animation of 0.4 s gives a wait of 0.85 s.
        wait += won->GetCurrentAnimationTotalTime();
    }
    co_await Engine::WaitForSeconds{wait};
    JumpToNextLevel();
}

void LevelsMap::JumpToNextLevel() { onNextLevel.Invoke(_nextLevel); }
