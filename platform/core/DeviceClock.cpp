/*
 * Computes the wall clock as a source reading plus a process-wide offset, and converts tick counts
 * to and from calendar fields and text. The source and offset live in one function-local static,
 * so what one caller sets holds for later readings until it is replaced or reset. Clock readings
 * go through saturating sums, so a huge jump pins them to an end of the date range instead of
 * overflowing.
 */
#include "platform/core/DeviceClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {
namespace {

struct ClockState {
    SystemClockSource system;
    IClockSource* source = nullptr;
    int64_t offset = 0;
};

ClockState& S() {
    static ClockState s;
    return s;
}

const IClockSource& Source() { return S().source ? *S().source : S().system; }

// Days from 1970-01-01 to y-m-d (Howard Hinnant's civil algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February count towards the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    // Integer division truncates towards zero; subtracting 399 first makes negative years round
    // down to their 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since March 1: March 1 itself gives 0, and January 1 gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days already passed leaves years of 365 days. The last term matters on
    // day 146096, the era's final leap day: 145999 / 365 is 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

int64_t ClampTicks(int64_t ticks) { return std::clamp(ticks, kMinTicks, kMaxTicks); }

int64_t AddSpans(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum)) sum = b > 0 ? kMaxTicks : -kMaxTicks;
    return std::clamp(sum, -kMaxTicks, kMaxTicks);
}

int64_t AddTicks(int64_t date, int64_t span) { return ClampTicks(AddSpans(ClampTicks(date), span)); }

int64_t SecondsToTicks(double seconds) {
    // NaN fails both comparisons below and would reach the integer cast, which is undefined for
    // it. The range checks must precede that cast for the same reason.
    if (std::isnan(seconds)) return 0;
    const double ticks = seconds * static_cast<double>(kTicksPerSecond);
    if (ticks >= static_cast<double>(kMaxTicks)) return kMaxTicks;
    if (ticks <= -static_cast<double>(kMaxTicks)) return -kMaxTicks;
    return static_cast<int64_t>(ticks);
}

int64_t SystemClockSource::UtcTicks() const {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + ns / 100;
}

int64_t SystemClockSource::LocalOffsetTicks(int64_t utcTicks) const {
    std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t DeviceClock::UtcNowTicks() { return AddTicks(Source().UtcTicks(), S().offset); }
int64_t DeviceClock::NowTicks() {
    int64_t utc = UtcNowTicks();
    // One UTC reading feeds both terms, so the zone offset belongs to the instant it is added to.
    return AddTicks(utc, Source().LocalOffsetTicks(utc));
}
int64_t DeviceClock::LocalOffsetTicks(int64_t utcTicks) { return Source().LocalOffsetTicks(utcTicks); }
void DeviceClock::Install(IClockSource* source) { S().source = source; }
// Calls accumulate: 90 and then -30 leave 60 seconds. Install does not touch the offset, so only
// ResetOffset clears it.
void DeviceClock::AdvanceSeconds(double seconds) { S().offset = AddSpans(S().offset, SecondsToTicks(seconds)); }
void DeviceClock::ResetOffset() { S().offset = 0; }

std::string DeviceClock::TicksText(int64_t ticks) { return std::to_string(ticks); }

std::optional<int64_t> DeviceClock::ParseTicks(std::string_view text) {
    int64_t value = 0;
    if (text.empty()) return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops quietly at the first non-digit, so "12a" is refused only because ptr falls
    // short of the end.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

DateParts ToDateParts(int64_t ticks) {
    ticks = ClampTicks(ticks);
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    DateParts p{};
    int64_t unixDays = days - kUnixEpochTicks / kTicksPerDay;
    CivilFromDays(unixDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(rest / kTicksPerHour);
    p.minute = static_cast<int>(rest / kTicksPerMinute % 60);
    p.second = static_cast<int>(rest / kTicksPerSecond % 60);
    p.millisecond = static_cast<int>(rest / kTicksPerMillisecond % 1000);
    // Adding 7 keeps the remainder positive before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    p.dayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    p.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(p.year, 1, 1) + 1);
    return p;
}

int64_t FromDateParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1) return kMinTicks;
    if (year > 9999) return kMaxTicks;
    int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochTicks / kTicksPerDay;
    // Time fields are summed, not range-checked, so hour 25 carries into 01:00 of the next day.
    const int64_t time = int64_t{hour} * kTicksPerHour + int64_t{minute} * kTicksPerMinute +
                         int64_t{second} * kTicksPerSecond + int64_t{millisecond} * kTicksPerMillisecond;
    return AddTicks(days * kTicksPerDay, time);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace Engine
