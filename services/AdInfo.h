#pragma once

#include <cstdint>
#include <string>

// The kind of an advert; the names are sent to analytics as text.
enum class EAdType : std::int32_t { REWARDED = 0, INTER = 1, BANNER = 2 };

const char* ToString(EAdType type);

// The record of one advert show: what was asked for, whether the device had
// a network, and how it went ("available", "not_available", "watched",
// "canceled").
struct AdInfo {
    std::string Placement;
    EAdType AdType = EAdType::REWARDED;
    bool HasInternet = true;
    std::string Availability;
};

// A display failure as the mediation service reports it.
struct AdErrorInfo {
    int code = 0;
    std::string message;
};
