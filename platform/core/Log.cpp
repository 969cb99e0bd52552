/*
 * Keeps the lines in one in-process vector and, while echo is on, also prints them to stderr with
 * a prefix for their level. The three level methods go through Add, which is the one place that
 * trims the vector. No lock guards the state, so calls must not overlap between threads.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace cv {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    std::size_t capacity = 20000;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::WARNING:
        return "warning: ";
    case LogLevel::ERROR:
        return "error: ";
    default:
        return "";
    }
}

} // namespace

void Log::Write(std::string_view text) { Add(LogLevel::LOG, text); }
void Log::Warning(std::string_view text) { Add(LogLevel::WARNING, text); }
void Log::Error(std::string_view text) { Add(LogLevel::ERROR, text); }

void Log::Add(LogLevel level, std::string_view text) {
    LogState& s = State();
    // With 20000 entries held, the next line drops the first 10000 and becomes entry 10001.
    if (s.entries.size() >= s.capacity) {
        // Drop the older half at once so that a chatty run does not shift the vector every line.
        s.entries.erase(s.entries.begin(), s.entries.begin() + static_cast<long>(s.entries.size() / 2));
    }
    s.entries.push_back({level, std::string(text)});
    if (s.echo)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

bool Log::Contains(std::string_view text) {
    for (const LogEntry& e : State().entries)
        if (e.text.find(text) != std::string::npos)
            return true;
    return false;
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() { State().entries.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }
// At least 2, so that halving a full log removes something: 1 / 2 would be 0.
void Log::SetCapacity(std::size_t lines) { State().capacity = lines < 2 ? 2 : lines; }

} // namespace cv
