/*
 * Implements durations and calendar dates as plain tick counts, leaving calendar arithmetic and
 * limits to the engine's helpers and the current time to its device clock. Fields and text are
 * worked out from the ticks when asked for; nothing is cached. Both parsers read fixed-width
 * digits from left to right, check the date before building it, and return nothing on a mismatch.
 * Local ISO text needs the device's offset in both directions: writing looks it up for a local
 * time, reading for a UTC instant.
 */
#include "kit/DateTime.h"

#include "platform/core/DeviceClock.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Engine::kTicksPerDay;
using Engine::kTicksPerHour;
using Engine::kTicksPerMillisecond;
using Engine::kTicksPerMinute;
using Engine::kTicksPerSecond;

// Year and month are tested before DaysInMonth sees them, so the order of the conditions matters.
// A second of 60 is refused.
bool ValidDate(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= Engine::DaysInMonth(y, mo) && h >= 0 &&
           h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

// The width is a minimum: a longer value is written whole, never cut.
void AppendPadded(std::string& out, long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    out += buf;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& out) {
    if (pos + static_cast<size_t>(count) > text.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // The position and the result change only after all digits were read, so a failed call leaves
    // both as they were.
    pos += static_cast<size_t>(count);
    out = v;
    return true;
}

// Offset in force at a local time: one reading of the clock source, at the
// instant that local time stands for.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // The offset depends on a UTC instant, but only the local time is known. The first lookup uses
    // the local ticks as if they were UTC; taking that offset away gives a closer instant for the
    // second lookup. At one hour ahead, 09:15 local is looked up again as 08:15.
    const std::int64_t guess = Engine::DeviceClock::LocalOffsetTicks(localTicks);
    return Engine::DeviceClock::LocalOffsetTicks(localTicks - guess);
}

std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) { return Engine::DeviceClock::LocalOffsetTicks(utcTicks); }

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Adding half a unit away from zero before the truncating cast does the rounding: 0.0625 s is
    // 62.5 ms and becomes 63, and -0.0625 s becomes -63.
    const double millis = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
    // NaN, infinity and values too large give a zero span, not the nearest limit. The bound keeps
    // the product in range: 9.2e14 ms times 10,000 ticks is 9.2e18, just under the 64-bit maximum.
    if (!std::isfinite(millis) || std::fabs(millis) > 9.2e14) return {};
    return {static_cast<std::int64_t>(millis) * kTicksPerMillisecond};
}

// The parts of a negative span are all negative or zero: minus 90 minutes has Hours -1 and Minutes
// -30.
int TimeSpan::Days() const { return static_cast<int>(ticks / kTicksPerDay); }
int TimeSpan::Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
double TimeSpan::TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return {Engine::AddSpans(ticks, o.ticks)}; }
// The smallest 64-bit value has no positive counterpart, so negating it would overflow; kMaxTicks
// stands in for it.
TimeSpan TimeSpan::operator-(TimeSpan o) const {
    return {
        Engine::AddSpans(ticks, o.ticks == std::numeric_limits<std::int64_t>::min() ? Engine::kMaxTicks : -o.ticks)};
}

DateTime DateTime::AddTicks(std::int64_t t) const { return {Engine::AddTicks(ticks, t), kind}; }
// Compares raw ticks and ignores the kind, so a local and a UTC date are subtracted without
// conversion.
TimeSpan DateTime::operator-(const DateTime& o) const { return TimeSpan{ticks} - TimeSpan{o.ticks}; }

DateTime DateTime::Now() { return {Engine::DeviceClock::NowTicks(), DateTimeKind::Local}; }
DateTime DateTime::UtcNow() { return {Engine::DeviceClock::UtcNowTicks(), DateTimeKind::Utc}; }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    return {Engine::FromDateParts(year, month, day, hour, minute, second, millisecond), kind};
}

// This and the accessors below split the ticks anew on each call; code that needs several fields
// does better with one ToDateParts, as ToString does.
int DateTime::Year() const { return Engine::ToDateParts(ticks).year; }
int DateTime::Month() const { return Engine::ToDateParts(ticks).month; }
int DateTime::Day() const { return Engine::ToDateParts(ticks).day; }
int DateTime::Hour() const { return Engine::ToDateParts(ticks).hour; }
int DateTime::Minute() const { return Engine::ToDateParts(ticks).minute; }
int DateTime::Second() const { return Engine::ToDateParts(ticks).second; }
int DateTime::Millisecond() const { return Engine::ToDateParts(ticks).millisecond; }
int DateTime::DayOfYear() const { return Engine::ToDateParts(ticks).dayOfYear; }
// Cuts the ticks back to midnight and keeps the kind.
DateTime DateTime::Date() const { return {ticks - ticks % kTicksPerDay, kind}; }

// Tokens are matched at the current position and are case-sensitive: "MM" is the month, "mm" the
// minute. A shorter run, such as a single "M", is copied as it stands.
std::string DateTime::ToString(std::string_view format) const {
    const Engine::DateParts p = Engine::ToDateParts(ticks);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("yyyy")) {
            AppendPadded(out, p.year, 4);
            i += 4;
        } else if (rest.starts_with("MM")) {
            AppendPadded(out, p.month, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            AppendPadded(out, p.day, 2);
            i += 2;
        } else if (rest.starts_with("HH")) {
            AppendPadded(out, p.hour, 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            AppendPadded(out, p.minute, 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            AppendPadded(out, p.second, 2);
            i += 2;
        } else if (rest.starts_with("fff")) {
            AppendPadded(out, p.millisecond, 3);
            i += 3;
        } else {
            out.push_back(format[i++]);
        }
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    // Fields the format does not name keep these values: "09:15" read with "HH:mm" gives 09:15 on
    // 0001-01-01.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
    size_t pos = 0;
    for (size_t i = 0; i < format.size();) {
        const std::string_view rest = format.substr(i);
        bool ok = true;
        if (rest.starts_with("yyyy")) {
            // The assignment binds before the comma, so ok holds the result of the read and the
            // format position moves on either way.
            ok = ReadDigits(text, pos, 4, y), i += 4;
        } else if (rest.starts_with("MM")) {
            ok = ReadDigits(text, pos, 2, mo), i += 2;
        } else if (rest.starts_with("dd")) {
            ok = ReadDigits(text, pos, 2, d), i += 2;
        } else if (rest.starts_with("HH")) {
            ok = ReadDigits(text, pos, 2, h), i += 2;
        } else if (rest.starts_with("mm")) {
            ok = ReadDigits(text, pos, 2, mi), i += 2;
        } else if (rest.starts_with("ss")) {
            ok = ReadDigits(text, pos, 2, s), i += 2;
        } else if (rest.starts_with("fff")) {
            ok = ReadDigits(text, pos, 3, ms), i += 3;
        } else {
            ok = pos < text.size() && text[pos] == format[i];
            ++pos, ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the format is an error. Milliseconds need no check, since three digits
    // cannot exceed 999. The result has no kind.
    if (pos != text.size() || !ValidDate(y, mo, d, h, mi, s)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s, ms);
}

std::string DateTime::ToIso8601() const {
    std::string out = ToString("yyyy-MM-ddTHH:mm:ss");
    if (const std::int64_t fraction = ticks % kTicksPerSecond; fraction != 0) {
        std::string digits;
        // Padding to seven digits keeps the leading zeros that give the fraction its size: 1,000
        // ticks become "0001000" and, once trimmed, ".0001".
        AppendPadded(digits, fraction, 7);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    if (kind == DateTimeKind::Utc) {
        out += "Z";
    } else if (kind == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = LocalOffsetAtLocal(ticks) / kTicksPerMinute;
        // The sign is written separately, so the hours and minutes must come from the absolute
        // value: -90 minutes gives "-01:30".
        const std::int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        out.push_back(offsetMinutes < 0 ? '-' : '+');
        AppendPadded(out, a / 60, 2);
        out.push_back(':');
        AppendPadded(out, a % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    size_t pos = 0;
    auto literal = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    // The && chain reads strictly from left to right and stops at the first mismatch; each part
    // starts where the one before left pos.
    if (!(ReadDigits(text, pos, 4, y) && literal('-') && ReadDigits(text, pos, 2, mo) && literal('-') &&
          ReadDigits(text, pos, 2, d) && literal('T') && ReadDigits(text, pos, 2, h) && literal(':') &&
          ReadDigits(text, pos, 2, mi) && literal(':') && ReadDigits(text, pos, 2, s)))
        return std::nullopt;
    if (!ValidDate(y, mo, d, h, mi, s)) return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits after the seventh are finer than a tick: they are read past but not counted.
            if (digits < 7) fraction = fraction * 10 + (text[pos] - '0'), ++digits;
            ++pos;
        }
        // A point with no digit after it is refused.
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" is read as 5 and becomes 5,000,000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    DateTime result = FromParts(y, mo, d, h, mi, s);
    result.ticks += fraction;
    if (pos == text.size()) return result;
    if (text.substr(pos) == "Z") {
        result.kind = DateTimeKind::Utc;
        return result;
    }
    const char sign = text[pos++];
    int oh = 0, om = 0;
    if ((sign != '+' && sign != '-') || !ReadDigits(text, pos, 2, oh) || !literal(':') ||
        !ReadDigits(text, pos, 2, om) || pos != text.size() || oh > 14 || om > 59)
        return std::nullopt;
    // The sign covers hours and minutes together, so "-05:30" is -330 minutes.
    const std::int64_t offset = (oh * 60LL + om) * kTicksPerMinute * (sign == '-' ? -1 : 1);
    const std::int64_t utc = result.ticks - offset;
    // The offset in the text only serves to find the instant; the result shows the device's own
    // local time. 12:00 at -05:00 is 17:00 UTC, and 18:00 on a device one hour ahead.
    result.ticks = utc + LocalOffsetAtUtc(utc);
    result.kind = DateTimeKind::Local;
    return result;
}
