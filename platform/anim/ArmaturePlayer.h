#pragma once

#include "platform/anim/ArmatureEvent.h"
#include "platform/anim/ArmatureFigure.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Plays the animations of one figure: by name, once, N times, looped or the
// animation's default count, at a time scale. Advance returns the events that
// fell in the step in order. Shared by the world armature and the UI one.
class ArmaturePlayer {
public:
    // playTimes: -1 the animation's default, 0 forever, N that many times.
    static constexpr int DefaultPlayTimes = -1;

    explicit ArmaturePlayer(std::shared_ptr<const ArmatureFigure> figure = nullptr);
    void SetFigure(std::shared_ptr<const ArmatureFigure> figure);
    const std::shared_ptr<const ArmatureFigure>& figure() const { return figure_; }

    // Starts the animation from its beginning. An unknown name logs one line
    // (once per name) and keeps whatever played.
    bool Play(std::string_view animation, int playTimes = DefaultPlayTimes);
    void Stop();
    bool HasAnimation(std::string_view animation) const;
    // Seconds of one play at time scale 1; 0 for an unknown name.
    float Duration(std::string_view animation) const;
    std::vector<std::string> AnimationNames() const;
    const std::string& lastAnimationName() const { return lastName_; }
    bool isPlaying() const { return playing_; }
    bool isCompleted() const { return current_ && !playing_; }
    float currentTime() const { return time_; }
    int currentPlayTimes() const { return playsDone_; }

    float timeScale = 1;

    // Moves on by dt seconds (times timeScale) and lists the events passed.
    std::vector<ArmatureEvent> Advance(float dt);
    void CurrentPose(std::vector<ArmatureMatrix>& out) const;

private:
    std::shared_ptr<const ArmatureFigure> figure_;
    const ArmatureAnimationDef* current_ = nullptr;
    std::string lastName_;
    float time_ = 0;
    int playTimes_ = 0;
    int playsDone_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace Engine
