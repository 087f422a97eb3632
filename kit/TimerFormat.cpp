/*
 * Splits a duration into days, hours, minutes and seconds and joins some of them into text. The
 * overloads taking seconds convert to a TimeSpan and use the shared postfixes, while those taking
 * a TimeSpan use the set they are given. The largest part that is not zero decides the layout.
 * Because the postfixes are static, changing them affects all later texts that rely on them.
 */
#include "kit/TimerFormat.h"

#include <cstdlib>

namespace WickerTools {
namespace {

// The platform's "D2": at least two digits, the sign in front.
std::string D2(int v) {
    // Widened first, because the absolute value of the smallest int does not fit in an int.
    const long long a = std::llabs(static_cast<long long>(v));
    std::string digits = std::to_string(a);
    // The size test also guards the unsigned subtraction, which would wrap for three digits. So 5
    // gives "05", -5 gives "-05" and 100 stays "100".
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

std::string N(int v) { return std::to_string(v); }

}  // namespace

std::string TimerFormat::OneDigitTime(double Seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(Seconds);
    const auto& p = s_timeIds;
    if (t.Days() != 0) return N(t.Days()) + p[0];
    if (t.Hours() != 0) return N(t.Hours()) + p[1];
    if (t.Minutes() != 0) return N(t.Minutes()) + p[2];
    return N(t.Seconds()) + p[3];
}

std::string TimerFormat::ShortTime_ZeroesFree(double Seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(Seconds);
    const auto& p = s_timeIds;
    // The second unit is written even when it is zero, and smaller ones are dropped: 3600 seconds
    // give "1h 0m".
    if (t.Days() != 0) return N(t.Days()) + p[0] + " " + N(t.Hours()) + p[1];
    if (t.Hours() != 0) return N(t.Hours()) + p[1] + " " + N(t.Minutes()) + p[2];
    return N(t.Minutes()) + p[2] + " " + N(t.Seconds()) + p[3];
}

std::string TimerFormat::ShortTime(double seconds) { return ShortTime(TimeSpan::FromSeconds(seconds), s_timeIds); }

std::string TimerFormat::ShortTime(TimeSpan t, const Postfixes& p) {
    if (t.Days() != 0) return D2(t.Days()) + p[0] + " " + D2(t.Hours()) + p[1];
    if (t.Hours() != 0) return D2(t.Hours()) + p[1] + " " + D2(t.Minutes()) + p[2];
    return D2(t.Minutes()) + p[2] + " " + D2(t.Seconds()) + p[3];
}

std::string TimerFormat::LongTime(double seconds) { return LongTime(TimeSpan::FromSeconds(seconds), s_timeIds); }

std::string TimerFormat::LongTime(TimeSpan t, const Postfixes& p) {
    std::string hms = D2(t.Hours()) + p[1] + " " + D2(t.Minutes()) + p[2] + " " + D2(t.Seconds()) + p[3];
    if (t.Days() != 0) return D2(t.Days()) + p[0] + " " + hms;
    return hms;
}

std::string TimerFormat::TimeWithoutLocale(double seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(seconds);
    if (t.Days() != 0) return D2(t.Days()) + ":" + D2(t.Hours()) + ":" + D2(t.Minutes()) + ":" + D2(t.Seconds());
    // Days were ruled out above, so hours are left out only below one hour. A full day still shows
    // them: 86400 seconds give "01:00:00:00".
    if (t.Hours() == 0) return D2(t.Minutes()) + ":" + D2(t.Seconds());
    return D2(t.Hours()) + ":" + D2(t.Minutes()) + ":" + D2(t.Seconds());
}

void TimerFormat::SetTimePostfixes(const std::vector<std::string>& newTimeIds) {
    // Too short a list is refused as a whole, so the postfixes never mix two sets.
    if (newTimeIds.size() <= 3) return;
    for (size_t i = 0; i < s_timeIds.size(); ++i) s_timeIds[i] = newTimeIds[i];
}

void TimerFormat::ResetTimePostfixes() { s_timeIds = {"d", "h", "m", "s"}; }

}  // namespace WickerTools
