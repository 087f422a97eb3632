/*
 * Turns the time between a stored device-clock stamp and now into coins and offers them in a
 * window. On a cold start, Begin measures the absence and moves the stamp, and Update calls
 * Starting after a delay unless a daily window takes over that call. On a return from the
 * background, the absence is measured and offered directly. In between, Update renews the stamp
 * during play, so a measurement has to come before the next stamp or the absence is lost.
 */
#include "castle/BusinessManager.h"

#include "castle/CastleView.h"
#include "kit/SaturatingInt.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

BusinessManager::Hooks& BusinessManager::Hooks::Get() { return Engine::SceneHeld<Hooks>(); }

void BusinessManager::Begin(UIHandler& uiHandler) {
    _uiHandler = &uiHandler;
    _init = true;
    _sinceBegin = 0;
    _startChecked = false;
    _awayMinutes = GetElapsedTime();
    _profit = Profit(*_awayMinutes);
    // The absence is measured: the stamp moves to now, so a return from the
    // background before the first play stamp does not offer it a second time.
    ResretTimerPassiveProfit(false);
    _timerReset = 0;
}

// Safe to call again: the first call clears both the minutes and the profit, so a second one has
// nothing to offer.
void BusinessManager::Starting() {
    // The castle's rate may be computed only after Begin in the same first
    // frame; the absence measured at Begin is priced at the rate of now.
    if (_awayMinutes) _profit = std::max(_profit, Profit(*_awayMinutes));
    _awayMinutes.reset();
    if (_profit > 0) Offer(_profit, false);
    _profit = 0;
}

// Mode and stamp are written together because GetElapsedTime needs the mode to interpret the
// stamp.
void BusinessManager::ResretTimerPassiveProfit(bool isGamePlay) {
    Engine::PlayerPrefs::SetInt(kModeKey, isGamePlay ? 1 : 0);
    Engine::PlayerPrefs::SetString(kStampKey, Engine::DeviceClock::TicksText(Engine::DeviceClock::NowTicks()));
}

int BusinessManager::GetElapsedTime() const {
    const std::string text = Engine::PlayerPrefs::GetString(kStampKey, "0");
    const std::optional<int64_t> ticks = Engine::DeviceClock::ParseTicks(text);
    if (!ticks) {
        Engine::Log::Warning(std::string("\"") + kStampKey + "\" holds no date (\"" + text + "\"); read as unset");
        return 0;
    }
    if (*ticks <= 0) return 0;
    // A stamp later than now gives a negative span, which stays negative here and becomes 0 coins
    // in Profit.
    const int64_t span = Engine::AddSpans(Engine::DeviceClock::NowTicks(), -Engine::ClampTicks(*ticks));
    const float m = static_cast<float>(static_cast<double>(span) / static_cast<double>(Engine::kTicksPerMinute));
    // Started minutes count in full: 9.5 gives 10, and 20 after a claim gives 20 - 5 = 15. In
    // single precision, a few microseconds past 70 minutes still read as 70, where a double would
    // be rounded up to 71.
    const double counted = Engine::PlayerPrefs::GetInt(kModeKey, 0) == 1 ? std::ceil(m - 5.0f) : std::ceil(m);
    return WickerTools::SaturateToInt(static_cast<int64_t>(
        std::clamp<double>(counted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

int BusinessManager::CalculatePassiveProfit() const {
    const int64_t m = GetElapsedTime();
    return static_cast<int>(std::clamp<int64_t>(m - kFreeMinutes, 0, kMaxMinutes));
}

// 70 minutes at 60 coins give (70 - 10) * 60 = 3600. The product is formed in 64 bits and capped
// to the int range, and a negative rate gives 0.
int BusinessManager::Profit(int minutes, int coinsPerMinute) {
    const int64_t counted = std::clamp<int64_t>(int64_t{minutes} - kFreeMinutes, 0, kMaxMinutes);
    return std::max(0, WickerTools::SaturateToInt(counted * coinsPerMinute));
}

int BusinessManager::Profit(int minutes) {
    const CastleView* castle = CastleView::instance();
    return castle ? Profit(minutes, castle->GenerateCoins()) : 0;
}

void BusinessManager::Update() {
    if (_init && !_startChecked) {
        _sinceBegin += Engine::Time::UnscaledDeltaTime();
        if (_sinceBegin >= kOfferDelaySeconds) {
            // Set before the hook is asked, so the daily check runs once per Begin whatever it
            // answers.
            _startChecked = true;
            const Hooks& hooks = Hooks::Get();
            if (!(hooks.showDaily && hooks.showDaily())) Starting();
        }
    }
    // Stamping does not wait for Begin, so Begin has to read the old stamp before the first five
    // seconds of updates have passed.
    if (!_runTimer) return;
    _timerReset += Engine::Time::DeltaTime();
    if (_timerReset >= kStampSeconds) {
        ResretTimerPassiveProfit(false);
        _timerReset = 0;
    }
}

void BusinessManager::OnApplicationPause(bool paused) {
    if (!_init) return;
    if (paused) {
        _runTimer = false;
        return;
    }
    // Measured before stamping resumes, since the next play stamp would overwrite the start of the
    // absence.
    StartPassiveProfit();
    _runTimer = true;
}

void BusinessManager::StartPassiveProfit() {
    const int m = GetElapsedTime();
    const int p = Profit(m);
    // The long-absence flag uses the full minutes, not the capped ones: 540 minutes pay for 420
    // but still count as long ago.
    if (p >= 1) Offer(p, m > kLongAgoMinutes);
}

// The window receives the coins at index 0 as an int and the flag at index 1 as a bool; a receiver
// has to cast to exactly these types.
void BusinessManager::Offer(int coins, bool isLongAgo) {
    UIHandler* ui = _uiHandler.Get();
    if (!ui) return;
    ui->CreateWindowNamed("HWWelcomeBack",
                          std::make_shared<ObjectArray>(ObjectArray{std::any(coins), std::any(isLongAgo)}));
}
