/*
 * Turns an install campaign's name, or a fetched configuration text, into advert pacing and a list
 * of ad networks, and keeps both scrambled in PlayerPrefs. A pacing record from either input goes
 * through ProcessNewICDData, which merges it into the stored list by source, reads the list back,
 * picks the entry with the highest source and hands that to AdsManager. The network list takes a
 * simpler path: each campaign replaces the member and its stored copy, and OnCreated restores it
 * so that revenue checks work before a campaign arrives.
 */
#include "services/AFAttributionSetup.h"

#include "kit/ObjectJson.h"
#include "kit/XOREncryption.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/VornhillCustomSettings.h"

#include <algorithm>
#include <charconv>

using namespace Engine;

namespace {

// The scrambler key of the stored records, a setting of the publisher's settings file.
const std::string& ScrambleKey() {
    // The settings are loaded once, at the first read or write of a record. Texts must be read
    // with the key they were written with, so a changed key makes earlier records unreadable or
    // absent.
    static const std::string key = VornhillCustomSettings::Load().AM_ENCRKEY;
    return key;
}

// Accepts a whole decimal int32 and nothing else. The longest one, "-2147483648", has 11
// characters. from_chars takes no leading space or plus sign and reports overflow, and the check
// of the end pointer turns down trailing text such as "30s".
std::optional<std::int32_t> StrictInt(std::string_view text) {
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty parts are kept, so "a__b" gives "a", "" and "b", and an empty text gives one empty part.
// The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t at = text.find('_', start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// A text of 1024 bytes passes; a longer one becomes an empty view, in which the parsers find no
// tag.
std::string_view Bounded(std::string_view campaign) {
    if (campaign.size() <= AFAttributionSetup::kMaxCampaignBytes) return campaign;
    Log::Warning("[Vornhill] Campaign name is too long; it is ignored");
    return {};
}

template <class T>
std::optional<T> ReadStored(const char* key) {
    const std::string stored = PlayerPrefs::GetString(key);
    if (stored.empty()) return std::nullopt;
    const auto text = XOREncryption::Decrypt(stored, ScrambleKey());
    T value{};
    if (!text || !WickerTools::ObjectJson::Deserialize(*text, value)) {
        // Only texts written here are read back; anything else counts as absent.
        Log::Warning(std::string("[Vornhill] Stored value could not be read: ") + key);
        return std::nullopt;
    }
    return value;
}

template <class T>
void WriteStored(const char* key, const T& value) {
    const std::string text = WickerTools::ObjectJson::Serialize(value);
    // A value that serialises to nothing leaves the earlier stored text in place.
    if (text.empty()) return;
    PlayerPrefs::SetString(key, XOREncryption::Encrypt(text, ScrambleKey()));
}

}  // namespace

std::optional<ICDVariants> AFAttributionSetup::ICD_LIST_SAVED() {
    return ReadStored<ICDVariants>(AF_ICD_DATA_SAVEKEY_NEW);
}
void AFAttributionSetup::SetICD_LIST_SAVED(const ICDVariants& list) { WriteStored(AF_ICD_DATA_SAVEKEY_NEW, list); }
std::optional<ROFData> AFAttributionSetup::ROF_SAVED() { return ReadStored<ROFData>(AF_ROF_DATA_SAVEKEY); }
void AFAttributionSetup::SetROF_SAVED(const ROFData& data) { WriteStored(AF_ROF_DATA_SAVEKEY, data); }

void AFAttributionSetup::OnCreated() {
    // When nothing readable is stored the member stays unset, which lets revenue of every network
    // through.
    if (auto stored = ROF_SAVED()) m_revenueSendLimits = std::move(stored);
}

std::optional<ICDData> AFAttributionSetup::ParseICD(std::string_view campaign) {
    campaign = Bounded(campaign);
    const size_t at = campaign.find(AF_INTER_CD_PREFIX);
    if (campaign.empty() || at == std::string_view::npos) return std::nullopt;
    const auto parts = Split(campaign.substr(at));
    const auto it = std::find(parts.begin(), parts.end(), std::string_view(AF_INTER_CD_PREFIX));
    // "x_ICD_30_60_90" is cut to "ICD_30_60_90", so a is 0 and part(1) is 30. With "ICDX_5" no
    // part equals the prefix and part(1) is "ICDX" itself, which is no number, so the result is
    // nothing.
    const size_t a = it == parts.end() ? static_cast<size_t>(-1) : static_cast<size_t>(it - parts.begin());
    auto part = [&](size_t offset) -> std::optional<std::int32_t> {
        const size_t i = a + offset;  // a = -1 wraps to the first part
        return i < parts.size() ? StrictInt(parts[i]) : std::nullopt;
    };
    ICDData record;
    const auto general = part(1);
    // The first number is required, the others are optional and read in order: "ICD_30_x_90" sets
    // only the general cooldown, and the other two keep the defaults of ICDData.
    if (!general) return std::nullopt;
    record.cooldownGeneral = *general;
    // A general value of exactly 1 also marks the tutorial as required.
    record.tutorialRequired = *general == 1;
    if (const auto session = part(2)) {
        record.cooldownSession = *session;
        if (const auto between = part(3)) record.cooldownBetween = *between;
    }
    return record;
}

ROFData AFAttributionSetup::ParseROF(std::string_view campaign) {
    campaign = Bounded(campaign);
    ROFData filter;
    const size_t start = campaign.find(ROFData::START_TAG);
    if (start == std::string_view::npos) return filter;
    const size_t from = start + ROFData::START_TAG.size();
    const size_t end = campaign.find(ROFData::END_TAG);
    // An end tag that comes before the names would make the unsigned length below wrap round, so
    // it gives an empty filter, just as a missing tag does.
    if (end == std::string_view::npos || end < from) return filter;
    // Separators next to the tags give empty parts: "_netA_netB_" splits into "", "netA", "netB"
    // and "", and the loop keeps the two names.
    for (std::string_view name : Split(campaign.substr(from, end - from)))
        if (!name.empty()) filter.monetizationNetworks.emplace_back(name);
    return filter;
}

void AFAttributionSetup::SetCampaign(std::string_view campaign, std::string_view mediaSource,
                                     std::string_view /*installTime*/) {
    if (!AdsManager::Exist()) {
        Log::Error("[Vornhill] Error! Ads Manager doesn't exist!");
        return;
    }
    const std::optional<ICDData> record = ParseICD(campaign);
    // A campaign without a pacing record leaves the stored pacing as it was. The network filter
    // below is different: it is overwritten even when the new one is empty.
    if (record) ProcessNewICDData(*record, ICDSource::NON_ORGANIC);
    m_revenueSendLimits = ParseROF(campaign);
    SetROF_SAVED(*m_revenueSendLimits);
    AnalyticsManager::CustomEvent(
        "af_campaign",
        AnalyticsParams{{"icd_data", record ? record->GetCampaignString(AF_INTER_CD_PREFIX) : std::string("not_set")},
                        {"media_source", std::string(Bounded(mediaSource))},
                        {"rof_data", m_revenueSendLimits->GetCampaignString()}},
        false);
}

void AFAttributionSetup::OnFetchedConfigs(std::string_view text) {
    ICDWrapper wrapper;
    // The limit is 16384 bytes. A text that is too long or cannot be read changes nothing.
    if (text.size() > kMaxCampaignBytes * 16 || !WickerTools::ObjectJson::Deserialize(text, wrapper)) return;
    ProcessNewICDData(wrapper.icd_remote, wrapper.icd_remote.icdSource);
}

void AFAttributionSetup::ProcessNewICDData(ICDData record, ICDSource source) {
    // The source is the key of the list, so it is set before the search; an entry with the same
    // source is replaced, not doubled.
    record.icdSource = source;
    ICDVariants list = ICD_LIST_SAVED().value_or(ICDVariants{});
    auto same = std::find_if(list.datasList.begin(), list.datasList.end(),
                             [&](const ICDData& d) { return d.icdSource == source; });
    if (same != list.datasList.end())
        *same = record;
    else
        list.datasList.push_back(record);
    SetICD_LIST_SAVED(list);
    // This must follow the save, because the choice is made from the stored list. The new record
    // loses to a stored one of a higher source.
    const ICDData best = GetPrioritizedICDData(record);
    AdsManager::UpdateICDData(&best);
}

ICDData AFAttributionSetup::GetPrioritizedICDData(const ICDData& localData) {
    ICDVariants list = ICD_LIST_SAVED().value_or(ICDVariants{});
    if (!list.datasList.empty()) {
        const ICDData* best = &list.datasList[0];
        // Sources are compared by their enum order, and the first entry wins a tie.
        for (const ICDData& d : list.datasList)
            if (d.icdSource > best->icdSource) best = &d;
        return *best;
    }
    // With nothing stored, the caller's record becomes the first entry and takes part in later
    // choices.
    list.datasList.push_back(localData);
    SetICD_LIST_SAVED(list);
    return localData;
}

bool AFAttributionSetup::CheckAFRevenueSendConditions(std::string_view network) const {
    // No filter, or an empty one, means no restriction. Otherwise the name must match exactly,
    // including case.
    if (!HasSomeROFData()) return true;
    const auto& names = m_revenueSendLimits->monetizationNetworks;
    return std::find(names.begin(), names.end(), network) != names.end();
}

bool AFAttributionSetup::HasSomeROFData() const {
    return m_revenueSendLimits && !m_revenueSendLimits->monetizationNetworks.empty();
}
