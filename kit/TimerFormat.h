#pragma once

#include "kit/DateTime.h"

#include <array>
#include <string>
#include <vector>

namespace WickerTools {

// Duration texts with unit postfixes for days, hours, minutes and seconds
// ("d", "h", "m", "s" until a loaded locale supplies its own through
// SetTimePostfixes). Input seconds are taken to the nearest millisecond.
class TimerFormat {
public:
    using Postfixes = std::array<std::string, 4>;

    static std::string OneDigitTime(double Seconds);
    static std::string ShortTime_ZeroesFree(double Seconds);
    static std::string ShortTime(double seconds);
    static std::string ShortTime(TimeSpan sec, const Postfixes& timePostfixes);
    static std::string LongTime(double seconds);
    static std::string LongTime(TimeSpan sec, const Postfixes& timePostfixes);
    static std::string TimeWithoutLocale(double seconds);

    // Takes the first four texts when more than three are given; otherwise keeps the current ones.
    static void SetTimePostfixes(const std::vector<std::string>& newTimeIds);
    static const Postfixes& TimeIds() { return s_timeIds; }
    static void ResetTimePostfixes();

private:
    static inline Postfixes s_timeIds{"d", "h", "m", "s"};
};

}  // namespace WickerTools
