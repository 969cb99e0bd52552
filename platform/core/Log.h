#pragma once
// The debug log: plain lines with three levels, kept in memory (scenarios search it) and echoed to stderr.
// Nothing is written to a file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

enum class LogLevel { LOG, WARNING, ERROR };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Add(LogLevel level, std::string_view text);

    static bool Contains(std::string_view text);
    static const std::vector<LogEntry>& Entries();
    static void Clear();
    static void SetEcho(bool echo);             // stderr echo; off in unit tests that expect noise
    static void SetCapacity(std::size_t lines); // the oldest lines go first
};

} // namespace cv
