// The attribution stand-in's conversion text and what is read out of it:
// the campaign name (pacing and revenue records), the install time, and the
// fetched remote configuration.

#include "kit/ObjectJson.h"
#include "platform/device/AttributionService.h"
#include "services/AFAttributionSetup.h"
#include "services/AttributionComp.h"

#include "fuzz/FuzzInput.h"

#include <map>
#include <string>

namespace {

void Campaign(std::string_view campaign) {
    if (const auto icd = AFAttributionSetup::ParseICD(campaign))
        (void)icd->GetCampaignString(AFAttributionSetup::AF_INTER_CD_PREFIX);
    (void)AFAttributionSetup::ParseROF(campaign).GetCampaignString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    const std::map<std::string, std::string> table = Engine::AttributionService::CallbackStringToDictionary(text);
    for (const auto& [key, value] : table) {
        Campaign(value);
        (void)AttributionComp::ParseInstallTime(value);
    }
    Campaign(text);
    (void)AttributionComp::ParseInstallTime(text);
    ICDWrapper wrapper;
    (void)WickerTools::ObjectJson::Deserialize(text, wrapper);
    return 0;
}
