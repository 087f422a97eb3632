#pragma once

#include "platform/core/Event.h"
#include "platform/device/AdImpressionData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the mediation service says about one advert.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    double revenue = 0;
    std::string ToString() const;
};

struct MediationError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

// Stand-in for the ad-mediation SDK in its test mode. Initialisation, fill,
// delays and failures come from the device settings: "mediation" ("initDelay",
// "initFailures" = failed attempts before success, "initError") and one section
// per format, "rewarded", "interstitial", "banner" ("fill" = false means no fill,
// "fills" = how many loads fill before no fill, "loadDelay", "loadErrorCode",
// "showSeconds", "displayError", "closeEarly", "network", "revenue", "country"). Answers
// arrive on the main loop; every call is recorded in Calls().
class MediationService {
public:
    enum class Format { Rewarded, Interstitial, Banner };
    struct AdListener {
        std::function<void(const MediationAdInfo&)> onLoaded;
        std::function<void(const MediationError&)> onLoadFailed;
        std::function<void(const MediationAdInfo&)> onDisplayed;
        std::function<void(const MediationAdInfo&, const MediationError&)> onDisplayFailed;
        std::function<void(const MediationAdInfo&)> onRewarded;
        std::function<void(const MediationAdInfo&)> onClosed;
    };
    // Shows a full-screen advert for `seconds` and answers with true when it
    // ran to its end, false when the player closed it first.
    using Presenter = std::function<void(Format, double seconds, std::function<void(bool completed)> done)>;

    // One advert object of a unit id. Answers for a destroyed object are dropped.
    class Ad {
    public:
        Ad(Format format, std::string_view unitId, AdListener listener);
        ~Ad();
        Ad(const Ad&) = delete;
        Ad& operator=(const Ad&) = delete;
        void Load();
        bool IsReady() const;
        void Show();
        void Hide();
        // Banners only: shown as soon as they load (default on).
        void SetDisplayOnLoad(bool on);
        Format GetFormat() const;
        bool Visible() const;

        struct State;

    private:
        std::shared_ptr<State> state_;
    };

    static void SetMetaData(std::string_view key, std::string_view value);
    static void SetAdaptersDebug(bool on);
    static void ValidateIntegration();
    static void LaunchTestSuite();
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static void Initialize(std::string_view appKey, std::function<void()> completed,
                           std::function<void(const MediationError&)> failed);
    // Raised once for every advert displayed.
    static inline Event<const AdImpressionData&> e_onImpressionData;
    // The window's advert panel; without one an advert ends after its time.
    static void SetPresenter(Presenter presenter);

    static const std::vector<std::string>& Calls();
    static void Reset();
};

const char* ToString(MediationService::Format format);

}  // namespace Engine
