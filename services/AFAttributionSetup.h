#pragma once

#include "services/ICDData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stored pacing records, at most one per source.
struct ICDVariants {
    std::vector<ICDData> datasList;
    template <class V>
    void Visit(V& v) {
        v("datasList", datasList);
    }
};

// The shape of a remote pacing configuration text.
struct ICDWrapper {
    ICDData icd_remote;
    template <class V>
    void Visit(V& v) {
        v("icd_remote", icd_remote);
    }
};

// Reads the install campaign's name: "ICD_g_s_b" gives a pacing record (kept
// per source in a scrambled stored list, the best one handed to AdsManager)
// and "ROFS_netA_netB_ROFE" the ad networks whose revenue goes to
// attribution. Owned by AttributionComp. Campaign texts are bounded
// (kMaxCampaignBytes) and numbers parsed strictly.
class AFAttributionSetup {
public:
    using ICDSource = ::ICDSource;
    static constexpr const char* AF_INTER_CD_PREFIX = "ICD";
    static constexpr const char* AF_ICD_DATA_SAVEKEY_NEW = "afattrdataset2";
    static constexpr const char* AF_ROF_DATA_SAVEKEY = "afrofdataset";
    static constexpr size_t kMaxCampaignBytes = 1024;

    void OnCreated();
    void SetCampaign(std::string_view campaign, std::string_view mediaSource, std::string_view installTime);
    void OnFetchedConfigs(std::string_view text);
    bool CheckAFRevenueSendConditions(std::string_view network) const;
    bool HasSomeROFData() const;
    const std::optional<ROFData>& RevenueSendLimits() const { return m_revenueSendLimits; }

    static std::optional<ICDData> ParseICD(std::string_view campaign);
    static ROFData ParseROF(std::string_view campaign);
    static ICDData GetPrioritizedICDData(const ICDData& localData);
    static void ProcessNewICDData(ICDData record, ICDSource source);

    // The stored values; nothing when absent, empty or unreadable.
    static std::optional<ICDVariants> ICD_LIST_SAVED();
    static void SetICD_LIST_SAVED(const ICDVariants& list);
    static std::optional<ROFData> ROF_SAVED();
    static void SetROF_SAVED(const ROFData& data);

private:
    std::optional<ROFData> m_revenueSendLimits;
};
