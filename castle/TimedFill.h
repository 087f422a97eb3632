#pragma once

#include <cstdint>
#include <string>

// The start of a producer's fill, kept as a stored preference holding the
// device's local time as a tick count in decimal. Unset (0) until the first
// reset; a stored text that is not a tick count reads as unset, with a log line.
class TimedFill {
public:
    explicit TimedFill(std::string prefKey) : _prefKey(std::move(prefKey)) {}

    // Reads the stored start, if any.
    void Load();
    // Starts a new fill now and stores its start.
    void Reset();
    bool IsSet() const { return _start != 0; }
    // Seconds since the start, never below 0 (a clock moved back reads 0).
    float ElapsedSeconds() const;
    int64_t StartTicks() const { return _start; }
    const std::string& PrefKey() const { return _prefKey; }

private:
    std::string _prefKey;
    int64_t _start = 0;
};
