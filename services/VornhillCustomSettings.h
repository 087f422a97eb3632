#pragma once

#include <string>
#include <string_view>

// The publisher's service settings: which advert kinds to load, the advert
// unit ids and the services' application keys. Authored in
// data/services/VornhillCustomSettings.json with placeholder values; a file of
// the same name in the data path overrides the keys it holds. Keys and ids
// are never written to the log.
class VornhillCustomSettings {
public:
    bool bUseRewardeds = true;
    bool bUseInters = true;
    bool bUseBanners = true;
    bool bShowMediationDebugger = false;
    std::string BannerID;
    std::string InterstitialID;
    std::string RewardedID;
    std::string BannerID_IOS;
    std::string InterstitialID_IOS;
    std::string RewardedID_IOS;
    std::string metricsKey;
    std::string attributionID_ios;
    std::string overrideAttributionSdkKey;
    // The build's default attribution key, used when the override is empty.
    std::string ATTRIBUTION_SDK_KEY;
    std::string mediationKey;
    std::string mediationKey_ios;
    bool useTopBannerPosition = false;
    bool displayBannersOnLoad = true;
    bool useRemoteConfig = false;
    // Key of the scrambler that hides the publisher's stored records.
    std::string AM_ENCRKEY;

    static constexpr std::string_view kResource = "services/VornhillCustomSettings";
    static constexpr std::string_view kOverrideFile = "VornhillCustomSettings.json";

    // The authored settings, then the data path's override; a broken file is
    // logged and the values read so far stand.
    static VornhillCustomSettings Load();
    void Set(const VornhillCustomSettings& other) { *this = other; }

    template <class V>
    void Visit(V& v) {
        v("bUseRewardeds", bUseRewardeds);
        v("bUseInters", bUseInters);
        v("bUseBanners", bUseBanners);
        v("bShowMediationDebugger", bShowMediationDebugger);
        v("BannerID", BannerID);
        v("InterstitialID", InterstitialID);
        v("RewardedID", RewardedID);
        v("BannerID_IOS", BannerID_IOS);
        v("InterstitialID_IOS", InterstitialID_IOS);
        v("RewardedID_IOS", RewardedID_IOS);
        v("metricsKey", metricsKey);
        v("attributionID_ios", attributionID_ios);
        v("overrideAttributionSdkKey", overrideAttributionSdkKey);
        v("ATTRIBUTION_SDK_KEY", ATTRIBUTION_SDK_KEY);
        v("mediationKey", mediationKey);
        v("mediationKey_ios", mediationKey_ios);
        v("useTopBannerPosition", useTopBannerPosition);
        v("displayBannersOnLoad", displayBannersOnLoad);
        v("useRemoteConfig", useRemoteConfig);
        v("AM_ENCRKEY", AM_ENCRKEY);
    }
};
