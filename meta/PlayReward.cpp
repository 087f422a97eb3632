/*
 * Carries one button's advert from request to reward. Play makes the request, its callback hands
 * the outcome to OnFinish, and Update keeps the blocker up from a start time in PlayerPrefs, so
 * the lock holds across restarts.
 */
#include "meta/PlayReward.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"

void PlayReward::Play() {
    const bool started = AdsManager::ShowRewardedWithSubstitution(
        &gameObject(),
        [self = Engine::Ref<PlayReward>(this)](bool success) {
            // The advert may end after this component is destroyed; the Ref then gives null and
            // the result is dropped.
            if (PlayReward* p = self.Get()) p->OnFinish(success);
        },
        nameRewardVideo);
    if (!started) {
        LoadingEvent.Invoke();
        return;
    }
    lastVideoName = nameRewardVideo;
    // Reached only when an advert started, so a failed request does not begin the lock.
    if (OneDay) SetBoostTime3(Engine::DeviceClock::TicksText(Engine::DeviceClock::NowTicks()));
}

void PlayReward::OnFinish(bool success) {
    if (!success) return;
    Engine::PlayerPrefs::SetInt(kAdsPlayedKey, Engine::PlayerPrefs::GetInt(kAdsPlayedKey, 0) + 1);
    // Listeners run before Played is set and the blocker shows, but after the new count is stored.
    PlayedEvent.Invoke();
    Played = true;
    if (Engine::GameObject* b = Blocker.Get()) b->SetActive(true);
}

std::string PlayReward::BoostTime3() const {
    // With nothing stored the start is the earliest tick, a lock that ran out long ago.
    return Engine::PlayerPrefs::GetString(kRewardEnergyKey, Engine::DeviceClock::TicksText(Engine::kMinTicks));
}

void PlayReward::SetBoostTime3(const std::string& value) { Engine::PlayerPrefs::SetString(kRewardEnergyKey, value); }

void PlayReward::Update() {
    if (!OneDay) return;
    const int64_t now = Engine::DeviceClock::NowTicks();
    int64_t started = Engine::DeviceClock::ParseTicks(BoostTime3()).value_or(Engine::kMinTicks);
    if (started > now) {
        // The clock was moved back past the start: the lock counts from now,
        // so it never outlasts its hours (a clock once ten years ahead would
        // otherwise block the button for ten years).
        started = now;
        SetBoostTime3(Engine::DeviceClock::TicksText(now));
    }
    // A start at 10:00 blocks until 15:00; at exactly 15:00 the test below no longer holds.
    const int64_t until = Engine::AddTicks(started, kOneDayLockHours * Engine::kTicksPerHour);
    if (until > now)
        if (Engine::GameObject* b = Blocker.Get()) b->SetActive(true);
}
