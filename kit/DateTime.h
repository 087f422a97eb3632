#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A duration in .NET ticks (100 ns). Parts (Days, Hours...) truncate toward
// zero like the platform's time span; FromSeconds rounds to the nearest
// millisecond, halves away from zero.
struct TimeSpan {
    std::int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromTicks(std::int64_t t) { return {t}; }

    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    // Saturate at the widest span instead of overflowing.
    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time as the game stores it: ticks since 0001-01-01 and
// whether it is local, UTC or unspecified. "Now" comes from the injectable
// device clock, never from the system directly. Text forms are invariant:
// custom formats of the tokens yyyy MM dd HH mm ss fff (other characters are
// literals) and ISO 8601 as the object-graph JSON writes it.
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // the engine's kMaxTicks

    static DateTime MinValue() { return {}; }
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    DateTime Date() const;

    // Past either end of the date range a date stays at that end.
    DateTime AddTicks(std::int64_t t) const;
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
    TimeSpan operator-(const DateTime& o) const;
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

    std::string ToString(std::string_view format) const;
    // Exact parse of the whole text; nothing when it does not match or names
    // an impossible date.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    // "yyyy-MM-ddTHH:mm:ss" with the fraction of a second when there is one
    // (up to seven digits, trailing zeros dropped), then "Z" for UTC or the
    // offset for local time.
    std::string ToIso8601() const;
    // Reads the form above; an offset gives local time, "Z" UTC, none unspecified.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
};
