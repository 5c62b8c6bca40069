/*
 * Cuts overlong text once, then hands the same result to every live capture and to stderr. Info,
 * Warn and Error all go through Write, which holds the mutex of the shared sinks while it
 * delivers. A capture adds itself to the sinks' list when constructed and takes itself out when
 * destroyed. The stderr level and switch do not affect captures.
 */
#include "Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogSinks {
    std::mutex mutex;
    // Not owned: a pointer stays valid here because the LogCapture destructor removes it under the
    // same mutex.
    std::vector<LogCapture*> captures;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};
LogSinks& Sinks() {
    // Built on first use, so a static object in another file can log during its own construction.
    static LogSinks sinks;
    return sinks;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warn(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

namespace {
std::string Bounded(std::string_view text) {
    if (text.size() <= Log::kLongestLine) return std::string(text);
    // Steps back over continuation bytes so that a character is dropped whole. With a three-byte
    // character at bytes 1023 to 1025, text[1024] is a continuation byte, so cut falls to 1023.
    size_t cut = Log::kLongestLine;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view whole) {
    const std::string bounded = Bounded(whole);
    const std::string_view text = bounded;
    LogSinks& sinks = Sinks();
    // Held through the stderr write too, so captures and stderr see lines in the same order. The
    // mutex is not recursive: nothing below may log.
    std::lock_guard lock(sinks.mutex);
    for (LogCapture* capture : sinks.captures)
        capture->lines_.push_back({level, std::string(text)});
    if (sinks.stderrEnabled && level >= sinks.stderrLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(Sinks().mutex);
    Sinks().stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(Sinks().mutex);
    Sinks().stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(Sinks().mutex);
    Sinks().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(Sinks().mutex);
    auto& list = Sinks().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::HasLine(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

}  // namespace engine
