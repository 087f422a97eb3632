/*
 * Turns elapsed seconds into a position within one animation and a list of the events crossed on
 * the way. Play looks the animation up in the figure and resets the clock, Advance moves the clock
 * and counts finished plays, and CurrentPose hands the same animation and time to the figure. The
 * animation is held by a raw pointer taken from the figure, so the two have to change together.
 */
#include "platform/anim/ArmaturePlayer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ArmaturePlayer::ArmaturePlayer(std::shared_ptr<const ArmatureFigure> figure) : figure_(std::move(figure)) {}

void ArmaturePlayer::SetFigure(std::shared_ptr<const ArmatureFigure> figure) {
    figure_ = std::move(figure);
    // The pointer came from the old figure and must not be used with the new one.
    current_ = nullptr;
    playing_ = false;
    time_ = 0;
}

bool ArmaturePlayer::HasAnimation(std::string_view animation) const {
    return figure_ && figure_->FindAnimation(animation);
}

float ArmaturePlayer::Duration(std::string_view animation) const {
    const ArmatureAnimationDef* a = figure_ ? figure_->FindAnimation(animation) : nullptr;
    return a ? a->duration : 0.f;
}

std::vector<std::string> ArmaturePlayer::AnimationNames() const {
    std::vector<std::string> out;
    if (figure_ && figure_->skeleton)
        for (auto& a : figure_->skeleton->animations) out.push_back(a.name);
    return out;
}

bool ArmaturePlayer::Play(std::string_view animation, int playTimes) {
    const ArmatureAnimationDef* a = figure_ ? figure_->FindAnimation(animation) : nullptr;
    if (!a) {
        // The second value is true only on the first insertion, which limits the warning to one
        // per name. SetFigure does not empty the set.
        if (reported_.emplace(animation).second)
            Log::Warning("Armature " + (figure_ ? figure_->name : std::string()) + " has no animation \"" +
                         std::string(animation) + "\"");
        return false;
    }
    current_ = a;
    lastName_ = a->name;
    time_ = 0;
    playsDone_ = 0;
    playTimes_ = playTimes < 0 ? a->playTimes : playTimes;
    playing_ = true;
    fresh_ = true;
    return true;
}

void ArmaturePlayer::Stop() { playing_ = false; }

std::vector<ArmatureEvent> ArmaturePlayer::Advance(float dt) {
    std::vector<ArmatureEvent> out;
    if (!current_ || !playing_) return out;
    const std::string& armature = figure_->name;
    auto emit = [&](std::string type) { out.push_back({std::move(type), current_->name, armature}); };
    bool includeFrom = false;
    if (fresh_) {
        fresh_ = false;
        // Lets the first step take an event at exactly time 0. Later steps leave out their start
        // time, because the step that ended there has already sent it.
        includeFrom = true;
        emit(ArmatureEvent::Start);
    }
    const float step = dt * timeScale;
    // Written as a negation so that NaN is turned away along with negative steps.
    if (!(step >= 0)) return out;
    float from = time_;
    float to = time_ + step;
    // A zero length would never use up the step, and fmod would divide by zero.
    const float duration = current_->duration > 0 ? current_->duration : 1e-6f;
    // Each pass covers what is left of one play.
    for (;;) {
        const float end = std::min(to, duration);
        // Events go out in stored order, so the list has to be sorted by time.
        for (const ArmatureFrameEventDef& e : current_->events)
            if ((e.time > from || (includeFrom && e.time == from)) && e.time <= end) emit(e.name);
        if (to < duration) {
            time_ = to;
            return out;
        }
        ++playsDone_;
        if (playTimes_ > 0 && playsDone_ >= playTimes_) {
            // Stays on the last moment, so CurrentPose keeps showing the final pose.
            time_ = duration;
            playing_ = false;
            emit(ArmatureEvent::LoopComplete);
            emit(ArmatureEvent::Complete);
            return out;
        }
        emit(ArmatureEvent::LoopComplete);
        to -= duration;
        from = 0;
        includeFrom = true;
        // A huge step past many loops ends the events here instead of looping on.
        if (to >= duration * 64) to = std::fmod(to, duration);
    }
}

void ArmaturePlayer::CurrentPose(std::vector<ArmatureMatrix>& out) const {
    if (!figure_) {
        out.clear();
        return;
    }
    figure_->Pose(current_, time_, out);
}

}  // namespace Engine
