/*
 * Turns each log call into an entry, echoes it to stderr if the settings allow, then passes it to
 * the registered sinks. Sinks and echo settings live in one shared state, created on first use.
 * LogCapture is such a sink: it registers itself on construction, stores the entries and counts
 * them on request.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Engine {
namespace {

struct SinkSlot {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkSlot> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// where defaults to the caller's location, so it is passed on; taking it anew here would name this
// function.
void Log::Info(std::string_view text, std::string_view context, std::source_location where) {
    Write(LogLevel::Info, text, context, where);
}
void Log::Warning(std::string_view text, std::string_view context, std::source_location where) {
    Write(LogLevel::Warning, text, context, where);
}
void Log::Error(std::string_view text, std::string_view context, std::source_location where) {
    Write(LogLevel::Error, text, context, where);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context, std::source_location where) {
    LogEntry entry{level, std::string(text), std::string(context), where.file_name(), static_cast<int>(where.line())};
    auto& state = State();
    // The echo switch and level affect stderr only; sinks receive every level.
    if (state.echo && level >= state.echoLevel) {
        std::string file = entry.file;
        // Shortens the path for the echo alone, "platform/core/Log.cpp" to "Log.cpp"; the entry
        // keeps it whole.
        if (auto slash = file.find_last_of('/'); slash != std::string::npos) file.erase(0, slash + 1);
        std::fprintf(stderr, "[%s] %s%s%s (%s:%d)\n", ToString(level), entry.text.c_str(), context.empty() ? "" : " @",
                     entry.context.c_str(), file.c_str(), entry.line);
    }
    // Copy so a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // Runs over the copy, so a sink added during this line first hears the next one, and a sink
    // removed during it may still get this one.
    for (auto& slot : sinks) slot.sink(entry);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    // Ids count up and are not reused, so removing an old id cannot hit a newer sink.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkSlot& s) { return s.id == id; }),
                sinks.end());
}

void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void Log::SetEcho(bool on) { State().echo = on; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so it has to be removed before the object is gone.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}
int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}
// Counts lines, not occurrences: a line holding the fragment twice counts once. An empty fragment
// matches every line.
int LogCapture::CountContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}
int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace Engine
