// Log lines at three levels, written to stderr and optionally captured for tests.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Text read from a data file, safe to put in a log line: printable ASCII and well-formed UTF-8 kept, a
// backslash doubled, every other byte (control characters, broken UTF-8) written as \xHH; cut after
// maxBytes of input with "..." so a huge line cannot flood the log.
std::string Escaped(std::string_view text, size_t maxBytes = 120);

// When false, lines are not echoed to stderr (captures still see them).
void SetEcho(bool echo);

struct Entry {
    LogLevel level;
    std::string message;
};

// Records every line written while it is alive; captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    // Number of lines whose message contains the text (at any level, or only at one level).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { entries_.clear(); }

private:
    friend void Write(LogLevel, std::string_view);
    std::vector<Entry> entries_;
};
} // namespace Log
