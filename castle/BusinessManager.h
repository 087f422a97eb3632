#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>

class UIHandler;

// Offline income: the castle keeps earning while the game is away. The device's
// local time is stamped every five seconds of play ("TimeProfit"); when the
// game comes back, the minutes since the last stamp become coins offered in
// the welcome-back window, which pays them and renews the stamp. The first
// ten minutes count nothing and at most seven hours count.
class BusinessManager : public Engine::Component {
public:
    static constexpr const char* kStampKey = "TimeProfit";
    static constexpr const char* kModeKey = "TimeProfitGameMod";
    static constexpr float kStampSeconds = 5.0f;
    // The cold-start offer waits this long after the scene starts.
    static constexpr float kOfferDelaySeconds = 1.5f;

    // The level scene's daily check, run once kOfferDelaySeconds after Begin.
    // It returns true when it opened a window that calls Starting() on close.
    // Left empty until the daily prizes fill it: the income is offered at once.
    struct Hooks {
        std::function<bool()> showDaily;
        static Hooks& Get();
    };

    int _profit = 0;
    float _timerReset = 0;
    bool _runTimer = true;
    bool _init = false;
    Engine::Ref<UIHandler> _uiHandler;

    // Called by the UI handler when it starts: computes the cold-start income.
    void Begin(UIHandler& uiHandler);
    // Offers the cold-start income (if any) once.
    void Starting();
    // The stamp: now, marked as made by a welcome-back claim (true) or by play.
    void ResretTimerPassiveProfit(bool isGamePlay);
    void ResetTimerProffit() { ResretTimerPassiveProfit(false); }
    // Minutes since the stamp; 0 without one. A stamp made by a claim counts
    // five minutes less. Negative when the device clock was moved back.
    int GetElapsedTime() const;
    // The counted minutes: min(max(elapsed - 10, 0), 420).
    int CalculatePassiveProfit() const;
    bool GetLongAgo() const { return GetElapsedTime() > kLongAgoMinutes; }
    // Coins for an absence of the given minutes at the castle's current rate.
    static int Profit(int minutes);
    static int Profit(int minutes, int coinsPerMinute);
    // The older income panel's label and button updates; they do nothing.
    void SetTextPassiveProfit(int /*coins*/) {}
    void UpdateButtonGetPassiveProfit(int /*coins*/) {}

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static constexpr int kFreeMinutes = 10;
    static constexpr int kMaxMinutes = 420;
    static constexpr int kLongAgoMinutes = 480;

    void StartPassiveProfit();
    void Offer(int coins, bool isLongAgo);

    std::optional<int> _awayMinutes;  // measured at Begin, until Starting
    float _sinceBegin = 0;
    bool _startChecked = false;
};
