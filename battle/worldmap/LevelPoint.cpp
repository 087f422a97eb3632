/*
 * Gives a map point its look from its place relative to the current level, and lets its owner
 * change state, fade or drop it in. ChangeState moves the animator and the picture together, so
 * callers should not set either alone. Init records the resting position, which PlayShow and Drop
 * rely on.
 */
#include "battle/worldmap/LevelPoint.h"

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {
constexpr float kDropRise = 30;
constexpr float kDropSeconds = 0.65f;
constexpr float kDropStop = 0.6f;
}  // namespace

void LevelPoint::Init(int index, int currentLevelNumber, int zoneId) {
    Number = index + 1;
    if (auto* label = _levelNumber.Get()) label->SetText(std::to_string(Number));
    ZoneId = zoneId;
    _startPos = Engine::RectTransform::Of(gameObject()).anchoredPosition();
    _deltaPosY = _startPos.y + kDropRise;
    DashLine* line = _dashLine.Get();
    // Both values count from 0: with currentLevelNumber 2, indices 0 and 1 are completed, index 2
    // (number 3) is selected and index 3 is locked.
    if (index < currentLevelNumber) {
        ChangeState("Completed");
        if (line) line->ShowFull(true);
        IsCompleted = true;
    } else if (index > currentLevelNumber) {
        ChangeState("Locked");
        if (line) line->ShowFull(false);
        IsCompleted = false;
    } else {
        // IsCompleted is left alone here; LevelsMap sets it when the win is played.
        ChangeState("Selected");
        if (line) line->ShowFull(false);
    }
}

void LevelPoint::ChangeState(std::string_view state) {
    if (auto* a = _animator.Get()) a->Play(state);
    if (auto* p = _picture.Get()) p->SetSprite(SpriteFor(state));
}

const char* LevelPoint::SpriteFor(std::string_view state) {
    if (state == "Locked" || state == "Show") return "map_point_locked";
    if (state == "Selected" || state == "Opening") return "map_point_selected";
    return "map_point_completed";
}

std::string_view LevelPoint::State() const {
    const Engine::Animator* a = _animator.Get();
    return a ? a->CurrentStateName() : std::string_view{};
}

float LevelPoint::GetCurrentAnimationTotalTime() const {
    const Engine::Animator* a = _animator.Get();
    return a ? a->CurrentStateLength(0) : 0.f;
}

void LevelPoint::SetAlpha(float alpha) {
    if (auto* g = _group.Get()) g->alpha = alpha;
}

void LevelPoint::PlayShow() {
    // The flag is not cleared again, so a point drops in once.
    if (_isPlayingShow) return;
    _isPlayingShow = true;
    Engine::RectTransform::Of(gameObject()).SetAnchoredPosition({_startPos.x, _deltaPosY});
    StartCoroutine(Drop());
}

Engine::Routine LevelPoint::Drop() {
    auto& rt = Engine::RectTransform::Of(gameObject());
    // The progress t would reach 1 after 0.65 s but stops at 0.6, so the drop takes about 0.39 s.
    for (float t = 0; t < kDropStop; t += Engine::Time::DeltaTime() / kDropSeconds) {
        rt.SetAnchoredPosition({_startPos.x, _deltaPosY + (_startPos.y - _deltaPosY) * t});
        co_await Engine::NextFrame{};
    }
}
