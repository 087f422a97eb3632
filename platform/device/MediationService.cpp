/*
 * Plays the life of an ad, from load through display to close, with timing and outcomes taken from
 * the settings section named after its format. Each ad owns a shared state, while consent,
 * initialization attempts, the presenter and the call record are common to all. Delayed steps go
 * through the device call queue and hold the ad's state weakly, so they do nothing once the ad is
 * destroyed. A rewarded or interstitial ad must be loaded before each display; a banner is merely
 * switched visible or hidden.
 */
#include "platform/device/MediationService.h"

#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"

#include <utility>

namespace Engine {

namespace {

struct Global {
    bool consent = false;
    // Counts every Initialize call, successful or not, until Reset.
    int initAttempts = 0;
    MediationService::Presenter presenter;
    std::vector<std::string> calls;
};

Global& G() {
    static Global g;
    return g;
}

void Record(std::string call) { G().calls.push_back(std::move(call)); }

}  // namespace

// Lives apart from the Ad so that queued steps can refer to it by weak pointer and notice when the
// ad has gone.
struct MediationService::Ad::State {
    Format format;
    std::string unitId;
    AdListener listener;
    bool ready = false;
    bool loading = false;
    bool showing = false;
    bool visible = false;
    // Successful loads so far, compared with the "fills" limit; showing an ad does not lower it.
    int fills = 0;
    bool displayOnLoad = true;

    std::string_view Section() const { return ToString(format); }
    // Network and revenue are read from the settings on each call, so two calls can differ if the
    // settings change between them.
    MediationAdInfo Info() const {
        return {unitId, std::string(Section()), DeviceSettings::Text(Section(), "network", "TestNetwork"),
                DeviceSettings::Number(Section(), "revenue", 0.001)};
    }
};

std::string MediationAdInfo::ToString() const {
    return "[adUnitIdentifier: " + adUnitIdentifier + ", adFormat: " + adFormat + ", networkName: " + networkName + "]";
}

std::string MediationError::ToString() const {
    return "[code: " + std::to_string(code) + ", message: " + message + "]";
}

// These names are also the settings sections and the reported ad format, so changing one changes
// which settings are read.
const char* ToString(MediationService::Format format) {
    switch (format) {
        case MediationService::Format::Rewarded:
            return "rewarded";
        case MediationService::Format::Interstitial:
            return "interstitial";
        case MediationService::Format::Banner:
            break;
    }
    return "banner";
}

MediationService::Ad::Ad(Format format, std::string_view unitId, AdListener listener)
    : state_(std::make_shared<State>(State{format, std::string(unitId), std::move(listener)})) {
    Record(std::string("Create(") + ToString(format) + ")");
}

MediationService::Ad::~Ad() { Record(std::string("Destroy(") + ToString(state_->format) + ")"); }

MediationService::Format MediationService::Ad::GetFormat() const { return state_->format; }

bool MediationService::Ad::IsReady() const { return state_->ready; }

bool MediationService::Ad::Visible() const { return state_->visible; }

void MediationService::Ad::Load() {
    State& s = *state_;
    Record(std::string("Load(") + ToString(s.format) + ")");
    // A load during a pending one is recorded but starts nothing; the pending load gives the one
    // answer.
    if (s.loading) return;
    s.loading = true;
    std::weak_ptr<State> weak = state_;
    DeviceCallQueue::Post(DeviceSettings::Delay(s.Section(), "loadDelay", 0.5), [weak] {
        auto live = weak.lock();
        if (!live) return;
        // Cleared before the listener runs, so a callback may call Load again straight away.
        live->loading = false;
        const std::string_view section = live->Section();
        // A negative limit means no limit. With a limit of 1 the first load passes (0 < 1) and the
        // second fails (1 < 1).
        const int fills = DeviceSettings::Whole(section, "fills", -1);
        const bool fill = DeviceSettings::Flag(section, "fill", true) && (fills < 0 || live->fills < fills);
        // A failed load does not touch readiness, so an earlier fill that was not shown can still
        // be shown.
        if (!fill) {
            const MediationError error{DeviceSettings::Whole(section, "loadErrorCode", 204), "No Fill"};
            if (live->listener.onLoadFailed) live->listener.onLoadFailed(error);
            return;
        }
        ++live->fills;
        // Set before onLoaded, so the listener can call Show from inside the callback.
        live->ready = true;
        if (live->format == Format::Banner && live->displayOnLoad) live->visible = true;
        if (live->listener.onLoaded) live->listener.onLoaded(live->Info());
    });
}

void MediationService::Ad::Show() {
    State& s = *state_;
    Record(std::string("Show(") + ToString(s.format) + ")");
    // A banner becomes visible at once, loaded or not, with no callback and no impression.
    if (s.format == Format::Banner) {
        s.visible = true;
        return;
    }
    std::weak_ptr<State> weak = state_;
    const std::string displayError = DeviceSettings::Text(s.Section(), "displayError", "");
    // Refused when not loaded, already on screen, or scripted to fail. Readiness is left as it
    // was, so a scripted failure does not use up the fill.
    if (!s.ready || s.showing || !displayError.empty()) {
        const MediationError error{-1, displayError.empty() ? "Ad not ready" : displayError};
        // Queued even with no delay, so the caller does not hear of the failure from inside its
        // own Show call.
        DeviceCallQueue::Post(0, [weak, error] {
            if (auto live = weak.lock(); live && live->listener.onDisplayFailed)
                live->listener.onDisplayFailed(live->Info(), error);
        });
        return;
    }
    // The fill is spent here; the next display needs another load.
    s.ready = false;
    s.showing = true;
    // Taken once, so the display, impression, reward and close all report the same network and
    // revenue even if the settings change meanwhile.
    const MediationAdInfo info = s.Info();
    auto finish = [weak, info](bool completed) {
        auto live = weak.lock();
        // The flag lets one call through per display: a second call finds it false and returns, so
        // a reward or close is not repeated.
        if (!live || !live->showing) return;
        // Cleared before the listener runs, so a callback can start the next display if another
        // fill is ready.
        live->showing = false;
        // A reward needs a completed view, the rewarded format and no scripted early close. The
        // close follows with or without it.
        if (completed && live->format == Format::Rewarded &&
            !DeviceSettings::Flag(live->Section(), "closeEarly", false))
            if (live->listener.onRewarded) live->listener.onRewarded(info);
        if (live->listener.onClosed) live->listener.onClosed(info);
    };
    DeviceCallQueue::Post(0, [weak, info] {
        auto live = weak.lock();
        if (!live) return;
        if (live->listener.onDisplayed) live->listener.onDisplayed(info);
        e_onImpressionData.Invoke(AdImpressionData{info.revenue, info.networkName,
                                                   DeviceSettings::Text(live->Section(), "country", "US"),
                                                   info.adFormat, info.adUnitIdentifier, info.adFormat});
    });
    const double seconds = DeviceSettings::Delay(s.Section(), "showSeconds", 3);
    // A presenter takes over the ending: no timed close is queued, and the ad counts as showing
    // until the presenter calls finish, passing whether the view was completed.
    if (G().presenter) {
        G().presenter(s.format, seconds, finish);
        return;
    }
    DeviceCallQueue::Post(seconds, [finish] { finish(true); });
}

// Takes effect when a load completes; a banner that is already visible stays so.
void MediationService::Ad::SetDisplayOnLoad(bool on) { state_->displayOnLoad = on; }

// Affects visibility alone, so a loaded banner stays ready.
void MediationService::Ad::Hide() {
    Record(std::string("Hide(") + ToString(state_->format) + ")");
    state_->visible = false;
}

void MediationService::SetMetaData(std::string_view key, std::string_view value) {
    Record("SetMetaData(" + std::string(key) + "=" + std::string(value) + ")");
}

void MediationService::SetAdaptersDebug(bool on) { Record(on ? "SetAdaptersDebug(true)" : "SetAdaptersDebug(false)"); }

void MediationService::ValidateIntegration() { Record("ValidateIntegration"); }

void MediationService::LaunchTestSuite() { Record("LaunchTestSuite"); }

void MediationService::SetHasUserConsent(bool consent) {
    Record(consent ? "SetHasUserConsent(true)" : "SetHasUserConsent(false)");
    G().consent = consent;
}

bool MediationService::HasUserConsent() { return G().consent; }

void MediationService::Initialize(std::string_view /*appKey*/, std::function<void()> completed,
                                  std::function<void(const MediationError&)> failed) {
    // The application key is not recorded: it stays out of every log.
    Record("Initialize");
    // Attempts are numbered from 0, so "initFailures" of 2 fails attempts 0 and 1 and lets attempt
    // 2 succeed. The outcome is fixed here, not when the answer is delivered.
    const int attempt = G().initAttempts++;
    const bool fails = attempt < DeviceSettings::Whole("mediation", "initFailures", 0);
    DeviceCallQueue::Post(DeviceSettings::Delay("mediation", "initDelay", 0),
                          [fails, completed = std::move(completed), failed = std::move(failed)] {
                              if (!fails) {
                                  if (completed) completed();
                              } else if (failed) {
                                  failed({508, DeviceSettings::Text("mediation", "initError", "Init failed")});
                              }
                          });
}

// Setting an empty presenter brings the timed close back.
void MediationService::SetPresenter(Presenter presenter) { G().presenter = std::move(presenter); }

const std::vector<std::string>& MediationService::Calls() { return G().calls; }

// The event is cleared separately because it is not part of the global state. Existing ads keep
// their own state, including readiness and fill counts.
void MediationService::Reset() {
    G() = Global{};
    e_onImpressionData.Clear();
}

}  // namespace Engine
