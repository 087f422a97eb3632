#pragma once

#include <optional>
#include <string>

namespace Engine {

// What the ad-mediation service reports for one advert impression.
struct AdImpressionData {
    std::optional<double> revenue;  // absent when the network did not report one
    std::string networkName;
    std::string countryCode;
    std::string adFormat;
    std::string adUnitIdentifier;
    std::string adUnitName;
};

}  // namespace Engine
