#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Ticks are .NET's: 100 ns since 0001-01-01 00:00:00.
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The date range: 0001-01-01 to 9999-12-31 23:59:59.9999999.
constexpr int64_t kMinTicks = 0;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Tick arithmetic that saturates instead of overflowing: a date is clamped to
// the date range, a span to the widest one (±kMaxTicks); NaN seconds are 0.
int64_t ClampTicks(int64_t ticks);
int64_t AddTicks(int64_t date, int64_t span);
int64_t AddSpans(int64_t a, int64_t b);
int64_t SecondsToTicks(double seconds);

// Where the wall clock comes from: the system, or a hand-moved clock in tests.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual int64_t UtcTicks() const = 0;
    // Local time minus UTC at the given instant, in ticks.
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;
};

class SystemClockSource final : public IClockSource {
public:
    int64_t UtcTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;
};

class ManualClockSource final : public IClockSource {
public:
    explicit ManualClockSource(int64_t utcTicks = kUnixEpochTicks, int64_t offsetTicks = 0)
        : utc_(utcTicks), offset_(offsetTicks) {}
    int64_t UtcTicks() const override { return utc_; }
    int64_t LocalOffsetTicks(int64_t) const override { return offset_; }
    void Set(int64_t utcTicks) { utc_ = utcTicks; }
    void AdvanceSeconds(double s) { utc_ = AddTicks(utc_, SecondsToTicks(s)); }
    void SetOffsetSeconds(int64_t s) { offset_ = s * kTicksPerSecond; }

private:
    int64_t utc_;
    int64_t offset_;
};

// The device's wall clock, separate from frame time. Game code reads it only
// here, so tests and scripts can move it (offline income, daily prizes). Its
// readings stay inside the date range however far it is moved.
class DeviceClock {
public:
    static int64_t UtcNowTicks();
    static int64_t NowTicks();  // local time
    // Local time minus UTC at the given UTC instant, from one reading of the source.
    static int64_t LocalOffsetTicks(int64_t utcTicks);
    // Replaces the source (nullptr: the system clock). Not owned.
    static void Install(IClockSource* source);
    // Moves the clock forward (or back) on top of any source.
    static void AdvanceSeconds(double seconds);
    static void ResetOffset();

    // A tick count as the game stores it: decimal digits, optional minus.
    static std::string TicksText(int64_t ticks);
    static std::optional<int64_t> ParseTicks(std::string_view text);
};

// Calendar fields of a tick count (proleptic Gregorian, no time zone); ticks
// outside the date range read as its nearest end, and FromDateParts saturates.
struct DateParts {
    int year, month, day, hour, minute, second, millisecond;
    int dayOfWeek;  // 0 = Sunday
    int dayOfYear;  // 1-based
};
DateParts ToDateParts(int64_t ticks);
int64_t FromDateParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
// 28 to 31; 0 for a month outside 1-12.
int DaysInMonth(int year, int month);

}  // namespace Engine
