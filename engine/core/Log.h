#pragma once
// Log: diagnostics to stderr (UTF-8), and an in-memory capture for tests.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// Longer lines are cut (at a character boundary) and end with "… (N bytes)":
    /// a log line may quote what a host sent, and that can be anything.
    static constexpr size_t kLongestLine = 1024;

    static void Info(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    /// Lines below this level are dropped from stderr (captures still see them).
    static void SetStderrLevel(LogLevel level);
    /// Turns stderr output off or on (tests keep their output short).
    static void SetStderrEnabled(bool enabled);
};

/// Collects every log line written while it exists (nestable).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True if any line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    /// How many lines contain `fragment`.
    int Count(std::string_view fragment) const;
    /// True if a line equals `text` exactly.
    bool HasLine(std::string_view text) const;

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine
