#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the object the line is about, may be empty
    std::string file;
    int line = 0;
};

// The engine log. Lines go to every sink in the order the sinks were added;
// the default sink writes to stderr (silenced with SetEcho(false)). Game code
// logs the game's own texts; tests read them back through LogCapture.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text, std::string_view context = {},
                     std::source_location where = std::source_location::current());
    static void Warning(std::string_view text, std::string_view context = {},
                        std::source_location where = std::source_location::current());
    static void Error(std::string_view text, std::string_view context = {},
                      std::source_location where = std::source_location::current());
    static void Write(LogLevel level, std::string_view text, std::string_view context, std::source_location where);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Echo to stderr at or above this level; default Info.
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool on);
};

// Collects every log line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Number of lines with exactly this text (and level, when given).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Lines whose text contains the fragment.
    int CountContaining(std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_ = 0;
};

const char* ToString(LogLevel level);

}  // namespace Engine
